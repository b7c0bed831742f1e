#include "app/GameApp.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/GameIdentity.h"
#include "app/TrFormat.h"
#include "app/clock/PacedClock.h"
#include "app/clock/ReportingClock.h"
#include "app/clock/StopConditions.h"
#include "app/clock/VirtualClock.h"
#include "app/clock/WallClock.h"
#include "app/host/GameHost.h"
#include "app/host/RunFiles.h"
#include "app/host/RunState.h"
#include "app/input/ScriptInput.h"
#include "app/input/WindowInput.h"
#include "app/report/ExitReport.h"
#include "app/report/RunFailures.h"
#include "app/report/SaveFailureNotice.h"
#include "core/UtilsLog.h"
#include "data/ConfigManager.h"
#include "data/EncryptManager.h"
#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "screens/LanguageSetting.h"
#include "ui/ScreenTemplateCheck.h"

namespace QVBaseCore {
namespace {

// BALLCASCADE_SAVE_KEY, when set, is the save-file key and wins over the settings file.
const char* SaveKeyVariable() {
    const char* key = std::getenv(Settings::kSaveKeyVariable);
    return key && *key ? key : nullptr;
}

uint32_t SeedFor(const AppOptions& o) {
    if (o.seed) return *o.seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Errors reach the trace too.
void TraceErrors(std::string_view msg) {
    eng::Trace::Write("error", {{"message", msg}});
}

std::unique_ptr<FrameClock> ClockFor(const GameHost& host, bool recording) {
    if (host.headless()) return std::make_unique<VirtualClock>();
#ifdef __EMSCRIPTEN__
    // The page's animation frames pace a recorded run; a wait in the clock would block the page.
    if (recording) return std::make_unique<VirtualClock>();
#else
    if (recording) return std::make_unique<PacedClock>();
#endif
    return std::make_unique<WallClock>();
}

}  // namespace

GameApp::GameApp(AppOptions options) {
    config_.identity = GameIdentity::Get();
    config_.options = std::move(options);
    config_.seed = SeedFor(config_.options);
}

GameApp::~GameApp() {
    if (!demoDataDir_) return;
    // The demo's folder was made for this run alone: nothing in it is the player's. The lock
    // goes first, as it lives inside.
    lock_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    if (ec)
        std::cerr << "ballcascade: "
                  << TrFormat("can't remove the demo's temporary data directory {0}: {1}",
                              eng::Printable(dataDir_), ec.message())
                  << '\n';
}

std::unique_ptr<GameHost> GameApp::MakeHost() {
    return std::make_unique<GameHost>(config_, std::move(window_));
}

std::unique_ptr<GameApp> GameApp::Prepare(AppOptions options,
                                          const RunMode::WindowFactory& openWindow, int* exitCode) {
    std::unique_ptr<GameApp> app(new GameApp(std::move(options)));
    if (!app->LoadScript() || !app->DecideMode(openWindow) || !app->OpenDataDirectory() ||
        !app->LoadSettings() || !app->OpenRecorder()) {
        if (exitCode) *exitCode = app->cannotStart_;
        return nullptr;
    }
    return app;
}

// Before the data directory, the log and the services: each depends on the mode.
bool GameApp::DecideMode(const RunMode::WindowFactory& openWindow) {
    AppOptions& o = config_.options;
    if (o.headless) return true;
    const bool askedToPlayByItself = o.autoplay;
    window_ = RunMode::OpenWindowOrFallBack(o, openWindow);
    if (window_) return true;
    if (!o.dataDir.empty() || askedToPlayByItself) return true;
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "ballcascade-demo-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        std::cerr << "ballcascade: "
                  << TrFormat(
                         "no display, and no temporary data directory for the demo ({0}); "
                         "not starting, to leave your own save alone",
                         std::strerror(errno))
                  << '\n';
        return false;
    }
    o.dataDir = pattern;
    demoDataDir_ = true;
    return true;
}

bool GameApp::LoadScript() {
    const std::string& path = config_.options.scriptPath;
    if (path.empty()) return true;
    auto loaded = InputScript::Load(path);
    if (auto* error = std::get_if<std::string>(&loaded)) {
        // The message quotes the script's own bytes.
        std::cerr << "ballcascade: " << eng::Printable(*error) << '\n';
        return false;
    }
    script_ = std::get<InputScript>(std::move(loaded));
    if (script_->adsClosedByHand()) config_.options.adsClosedByHand = true;
    return true;
}

// Also takes the save-file key from the environment (before the data directory, as a wrong
// one must stop the program before it writes anything), then opens the run's log and trace.
bool GameApp::OpenDataDirectory() {
    const AppOptions& o = config_.options;
    if (const char* key = SaveKeyVariable(); key && !EncryptManager::SetKey(key)) {
        std::cerr << "ballcascade: "
                  << TrFormat("{0} must be 16, 24 or 32 bytes long", Settings::kSaveKeyVariable)
                  << '\n';
        return false;
    }
    dataDir_ = RunFiles::ChooseFolders(o);
    // A folder that isn't there would lose the whole run's progress and log in silence.
    for (const std::string& folder :
         {dataDir_, eng::Application::configPath(), eng::Application::statePath()})
        if (const std::string why = RunFiles::FolderProblem(folder); !why.empty()) {
            std::cerr << "ballcascade: "
                      << TrFormat("can't make the folder {0}: {1}; not starting",
                                  eng::Printable(folder), why)
                      << '\n';
            cannotStart_ = kNoDataDir;
            return false;
        }
    // Before anything touches the directory: a second run must not clear or rotate its files.
    lock_ = std::make_unique<eng::InstanceLock>(eng::Application::writtenFolders());
    if (lock_->state() == eng::InstanceLock::State::InUse) {
        std::cerr << "ballcascade: "
                  << TrFormat("{0} is in use by another Ball Cascade (pid {1})",
                              eng::Printable(lock_->busyFolder()), lock_->holderPid())
                  << '\n';
        cannotStart_ = kDataDirInUse;
        return false;
    }
    RunFiles::OpenLog(o);
    // The prefs are in their folder now: the player's choice of language overrides the system's.
    LanguageSetting::Apply();
    if (lock_->state() == eng::InstanceLock::State::Unavailable)
        eng::Log::Warning("can't lock every folder of this run (" + lock_->problem() +
                          "): nothing stops a second Ball Cascade from using it");
    if (!o.tracePath.empty() && !eng::Trace::Open(o.tracePath)) {
        std::cerr << "ballcascade: "
                  << TrFormat("can't write the trace file {0}: {1}", eng::Printable(o.tracePath),
                              eng::Trace::Error())
                  << '\n';
        return false;
    }
    // The frame loop writes the trace once a frame.
    eng::Trace::Gather(true);
    eng::Log::SetErrorListener(TraceErrors);
    UtilsLog::isDebug = o.debugLog;
    return true;
}

// Reads the settings file; false when the game must not start (a save-file key of the wrong
// length: every ciphered save would read as damaged).
bool GameApp::LoadSettings() {
    const AppOptions& o = config_.options;
    const std::string path = o.settingsPath.empty()
                                 ? eng::Application::configPath() + "/" + Settings::kFileName
                                 : o.settingsPath;
    std::vector<std::string> problems;
    config_.settings = Settings::Load(path, problems);
    for (const std::string& problem : problems) eng::Log::Error(problem);
    const std::string& key = config_.settings.key;
    if (!SaveKeyVariable() && !EncryptManager::SetKey(key)) {
        std::cerr << "ballcascade: "
                  << TrFormat(
                         "the save-file key (\"key\" in {0}) must be 16, 24 or 32 bytes "
                         "long, not {1}; not starting",
                         eng::Printable(path), key.size())
                  << '\n';
        return false;
    }
    const std::string adapter = o.adAdapter.empty() ? config_.settings.AD_ADAPTER : o.adAdapter;
    if (adapter != "IronSource" && adapter != "Editor")
        eng::Log::Error(fmt::format(
            "{}: \"AD_ADAPTER\" must be \"IronSource\" or \"Editor\"; IronSource is used", path));
    return true;
}

bool GameApp::OpenRecorder() {
    const std::string& path = config_.options.recordPath;
    if (path.empty()) return true;
    std::string error;
    recorder_ = InputRecorder::Open(path, config_.seed, error);
    if (!recorder_) {
        std::cerr << "ballcascade: " << eng::Printable(error) << '\n';
        return false;
    }
    // The replay runs headless, where advertisements close by themselves unless told.
    if (config_.options.AdsWaitForClose()) recorder_->AdsClosedByHand();
    return true;
}

void GameApp::AddInputs(GameHost& host) {
    host.RecordGameInput(recorder_.get());
    if (!host.headless()) host.AddInput(std::make_unique<WindowInput>(recorder_.get()));
    if (script_) host.AddInput(std::make_unique<ScriptInput>(std::move(*script_), recorder_.get()));
}

// A screen that can't be built strands the player once it is needed: refuse to start.
bool GameApp::ScreensCanBeBuilt(GameHost& host) {
    const std::vector<std::string> problems = ScreenTemplateCheck::Problems();
    eng::Log::SetErrorListener(TraceErrors);
    if (problems.empty()) return true;
    for (const std::string& problem : problems) eng::Log::Error(problem);
    FailStart(host, problems.size() == 1 ? problems.front()
                                         : fmt::format("{} (and {} more problems, in the log)",
                                                       problems.front(), problems.size() - 1));
    return false;
}

// A start that can't place its first level (its configuration can't load) ends the run.
StopConditions::Check GameApp::WatchTheStart() {
    return [this](const RunState&) -> std::optional<std::string> {
        const std::string& failure = ConfigManager::instance().Failure();
        if (failure.empty()) return {};
        startFailure_ = failure;
        return "the game could not start";
    };
}

void GameApp::FailStart(GameHost& host, const std::string& why) {
    const std::string said = TrFormat("{0}; not starting", why);
    std::cerr << "ballcascade: " << said << '\n';
    // Started from a menu, nobody reads the terminal.
    if (!host.headless()) eng::MessageBox::ShowError(config_.identity.name, why);
}

std::string GameApp::DataDirForReport() const {
    if (!demoDataDir_) return dataDir_;
    return dataDir_ +
           " (a fresh temporary one, removed at exit: with no display this demo "
           "leaves your own save alone)";
}

int GameApp::Run(GameHost& host) {
    std::optional<StopConditions> stops = Begin(host);
    if (!stops) return 1;
    const auto wallStart = std::chrono::steady_clock::now();
    if (host.headless()) {
        const auto clock = Clock(host);
        const RunState run = host.Run(*clock, *stops);
        const auto wall = std::chrono::steady_clock::now() - wallStart;
        return End(host, std::chrono::duration<double>(wall).count(), run);
    }
    ReportingClock clock(Clock(host), [renderer = host.render().renderer()] {
        return renderer ? renderer->presentWaitSeconds() : 0;
    });
    const RunState run = host.Run(clock, *stops);
    clock.Close();
    const auto wall = std::chrono::steady_clock::now() - wallStart;
    return End(host, std::chrono::duration<double>(wall).count(), run, &clock.report());
}

std::optional<StopConditions> GameApp::Begin(GameHost& host) {
    RunFiles::LogStart();
    eng::StopSignals::Install();
    if (!ScreensCanBeBuilt(host)) return std::nullopt;
    if (!host.LoadStartScene()) return std::nullopt;
    AddInputs(host);
    if (!host.headless()) SaveFailureNotice::Install();
    StopConditions stops =
        StopConditions::For(host.config().options, host.engine(), *host.report());
    stops.Add(WatchTheStart());
    return stops;
}

std::unique_ptr<FrameClock> GameApp::Clock(const GameHost& host) const {
    return ClockFor(host, recorder_ != nullptr);
}

int GameApp::End(GameHost& host, double wallSeconds, const RunState& run,
                 const FrameReport* frames) {
    // A run stopped by a limit ends its record with a quit, so the replay stops there too
    // whatever its own limits.
    if (recorder_ && !run.quitRecorded) recorder_->Quit(host.engine().time().realTime);
    host.Finish();
    errno = 0;
    ExitReport::Write(std::cout, host, run, wallSeconds, DataDirForReport(), frames);
    std::cout.flush();
    // The report's reader may be gone (| head) or its disk full: the run said nothing.
    const int reportErrno = std::cout ? 0 : (errno ? errno : EIO);
    eng::Log::SetErrorListener({});
    std::vector<std::string> failed = RunFailures::Finish(
        recorder_.get(), config_.options.tracePath, host.screenshots().failed());
    if (reportErrno)
        failed.push_back(
            TrFormat("the report could not be written: {0}", std::strerror(reportErrno)));
    for (const std::string& failure : failed)
        std::cerr << "ballcascade: " << eng::Printable(failure) << '\n';
    if (!startFailure_.empty()) {
        FailStart(host, startFailure_);
        return 1;
    }
    if (!failed.empty()) return 1;
    if (const int signal = eng::StopSignals::Received()) return 128 + signal;
    return 0;
}

}  // namespace QVBaseCore
