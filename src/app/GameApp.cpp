#include "app/GameApp.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/GameComponents.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/KeyBindings.h"
#include "app/RunFiles.h"
#include "app/RunReport.h"
#include "core/UtilsLog.h"
#include "data/EncryptManager.h"
#include "data/Settings.h"
#include "data/UserInfoManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/WindowEvents.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/SceneManager.h"
#include "services/AdSdkManager.h"
#include "services/FlurryAnalyticsManager.h"
#include "services/IronSourceSDKManager.h"

namespace QVBaseCore {
namespace {

constexpr double kVirtualFrame = 1.0 / 60;

struct RunState {
    long long frames = 0;
    int screenshots = 0;
    int failedScreenshots = 0;
    bool quit = false;
    bool quitRecorded = false;
    std::string stopReason = "the run ended";
};

// Called before the frame whose time first reaches the action's: pointer events wait in the
// input queue and focus changes in the dispatcher, so both happen within that frame; a quit
// ends the run after it. A recorded run writes the action down as it goes in, at `at`.
void ApplyScriptAction(const InputScript::Action& a, eng::Engine& engine, eng::Input& input,
                       RunState& run, InputRecorder* recorder, double at) {
    using Kind = InputScript::Action::Kind;
    const size_t before = input.pending().size();
    switch (a.kind) {
        case Kind::Down:
            input.Push({eng::PointerEvent::Type::Down, a.x, a.y});
            break;
        case Kind::Move:
            input.Push({eng::PointerEvent::Type::Move, a.x, a.y});
            break;
        case Kind::Up:
            input.Push({eng::PointerEvent::Type::Up, a.x, a.y});
            break;
        case Kind::Key:
            input.PushKey(a.key);
            break;
        case Kind::FocusLost:
        case Kind::FocusGained: {
            const bool gained = a.kind == Kind::FocusGained;
            if (recorder) recorder->Focus(at, gained);
            engine.Dispatch([&engine, gained] { engine.SetApplicationFocus(gained); });
            break;
        }
        case Kind::Quit:
            if (recorder) recorder->Quit(at);
            run.quit = run.quitRecorded = true;
            run.stopReason = fmt::format("the script quit (line {})", a.line);
            break;
    }
    if (recorder)
        for (size_t i = before; i < input.pending().size(); ++i)
            recorder->Record(at, input.pending()[i]);
}

// Reads the settings file and hands each value to its user; false when the game must not
// start (a save-file key of the wrong length: every ciphered save would read as damaged).
bool ApplySettings(const std::string& path, const AppOptions& o) {
    std::vector<std::string> problems;
    const Settings settings = Settings::Load(path, problems);
    for (const std::string& problem : problems) eng::Log::Error(problem);
    // BALLCASCADE_SAVE_KEY, when set, has been checked and taken already and wins.
    const char* env = std::getenv(Settings::kSaveKeyVariable);
    if (!(env && *env) && !EncryptManager::SetKey(settings.key)) {
        std::cerr << fmt::format(
            "ballcascade: the save-file key (\"key\" in {}) must be 16, 24 or 32 bytes long, "
            "not {}; not starting\n",
            path, settings.key.size());
        return false;
    }
    FlurryAnalyticsManager::ConfiguredApiKey = settings.FLURRY_API_KEY;
    IronSourceSDKManager::ConfiguredAppKey = settings.ANDROID_APP_KEY;
    mediation::MediationBehaviour& ads = IronSourceSDKManager::ConfiguredBehaviour;
    ads.loadLatency = settings.AD_SIM_LOAD_LATENCY;
    ads.fillRate = settings.AD_SIM_FILL_RATE;
    ads.showFailRate = settings.AD_SIM_SHOW_FAIL_RATE;
    ads.watchSeconds = settings.AD_SIM_WATCH_SECONDS;
    // Headless, the wall clock means nothing: the SDK runs on the virtual clock, in step.
    ads.testMode = settings.AD_SIM_TEST_MODE || o.headless;
    // In a window the player closes an advertisement with its close mark; with nobody there
    // (headless, or playing by itself) it closes at the end of its watch length.
    ads.autoClose = o.headless || o.autoplay;
    if (o.seed) ads.seed = *o.seed;
    const std::string adapter = o.adAdapter.empty() ? settings.AD_ADAPTER : o.adAdapter;
    if (adapter != "IronSource" && adapter != "Editor")
        eng::Log::Error(
            fmt::format("{}: \"AD_ADAPTER\" must be \"IronSource\" or \"Editor\"; "
                        "IronSource is used",
                        path));
    AdSdkManager::useEditorAdapter = adapter == "Editor";
    return true;
}

std::string NumberedShot(const std::string& path, int n) {
    const size_t dot = path.rfind('.');
    const std::string stem = dot == std::string::npos ? path : path.substr(0, dot);
    return fmt::format("{}-{:04}.png", stem, n);
}

}  // namespace

int GameApp::Run(AppOptions o) {
    std::optional<InputScript> script;
    if (!o.scriptPath.empty()) {
        auto loaded = InputScript::Load(o.scriptPath);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            std::cerr << "ballcascade: " << *error << '\n';
            return 2;
        }
        script = std::get<InputScript>(std::move(loaded));
    }

    if (const char* key = std::getenv("BALLCASCADE_SAVE_KEY"); key && *key) {
        if (!EncryptManager::SetKey(key)) {
            std::cerr << "ballcascade: BALLCASCADE_SAVE_KEY must be 16, 24 or 32 bytes long\n";
            return 2;
        }
    }

    const std::string dataDir = RunFiles::Open(o);
    if (!o.tracePath.empty() && !eng::Trace::Open(o.tracePath)) {
        std::cerr << "ballcascade: can't write the trace file " << o.tracePath << '\n';
        return 2;
    }
    eng::Log::SetErrorListener([](std::string_view msg) {
        eng::Trace::Write("error", {{"message", msg}});
    });
    UtilsLog::isDebug = o.debugLog;
    if (!ApplySettings(o.settingsPath.empty()
                           ? eng::Application::configPath() + "/" + Settings::kFileName
                           : o.settingsPath,
                       o))
        return 2;

    eng::Engine engine;
    const uint32_t seed =
        o.seed ? *o.seed
               : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.random().Seed(seed);
    std::unique_ptr<InputRecorder> recorder;
    if (!o.recordPath.empty()) {
        std::string error;
        recorder = InputRecorder::Open(o.recordPath, seed, error);
        if (!recorder) {
            std::cerr << "ballcascade: " << error << '\n';
            return 2;
        }
    }
    eng::Input& input = engine.AddSystem<eng::Input>();
    engine.AddSystem<eng::EventSystem>(input);
    engine.AddSystem<eng::PhysicsWorld>();

    std::unique_ptr<eng::Renderer> renderer;
    if (!o.headless) {
        renderer = eng::Renderer::CreateWindowed();
        if (!renderer) {
            o.headless = true;
            if (o.frames < 0 && o.seconds < 0) o.seconds = 120;
            o.autoplay = true;
            eng::Log::Warning("no display could be opened: running headless and playing by itself");
        }
    }
    if (o.headless) renderer = eng::Renderer::CreateOffscreen();
    auto& render = engine.AddSystem<eng::RenderSystem>(std::move(renderer));
    engine.AddSystem<eng::AudioSystem>(eng::AudioSystem::OpenDevice(o.headless));
    RunFiles::LogStart();
    eng::StopSignals::Install();
    // Headless, frames are drawn only when a screenshot wants them.
    engine.SetDrawEnabled(!o.headless);

    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    RegisterGameComponents(eng::ComponentRegistry::Global());
    auto scene = eng::Resources::Load<eng::TemplateAsset>(kStartScene);
    if (!scene || !eng::TemplateLoader::Instantiate(*scene)) {
        eng::Log::Error(std::string("the start scene ") + kStartScene + " can't be loaded from " +
                        eng::Resources::Root());
        return 1;
    }

    if (!o.views.empty())
        if (SceneManager* levels = SceneManager::Instance()) {
            levels->fixedTop = o.views[0];
            levels->fixedBottom = o.views[1];
        }

    eng::GameObject* runner = eng::GameObject::Create("Run");
    runner->DontDestroyOnLoad();
    auto* report = runner->AddComponent<RunReport>();
    runner->AddComponent<KeyBindings>();
    if (o.autoplay) runner->AddComponent<AutoPlayer>()->steer = o.steer;

    RunState run;
    const auto wallStart = std::chrono::steady_clock::now();
    auto lastFrame = wallStart;
    double nextShot = o.screenshotEvery;
    while (!run.quit) {
        if (o.frames >= 0 && run.frames >= o.frames) {
            run.stopReason = fmt::format("{} frames were run", o.frames);
            break;
        }
        if (o.seconds >= 0 && engine.time().realTime + 1e-9 >= o.seconds) {
            run.stopReason = fmt::format("{} seconds passed", o.seconds);
            break;
        }
        if (o.levels > 0 && report->EndedLevels() >= o.levels) {
            run.stopReason =
                fmt::format("{} level{} played", o.levels, o.levels > 1 ? "s were" : " was");
            break;
        }
        double dt = kVirtualFrame;
        if (!o.headless) {
            const auto now = std::chrono::steady_clock::now();
            if (recorder) {
                // A recorded run keeps the headless clock's fixed frame, paced to the wall
                // clock, so that its replay steps through the very same frames.
                const auto due =
                    wallStart + std::chrono::duration<double>((run.frames + 1) * kVirtualFrame);
                if (now < due) std::this_thread::sleep_until(due);
            } else {
                // Real frame time, bounded so a stall (a dragged window) can't flood the loop.
                dt = std::min(std::chrono::duration<double>(now - lastFrame).count(), 0.1);
            }
            lastFrame = now;
            // What the game itself queued (automatic play, keys that tap) is not the window's.
            const size_t queuedByGame = input.pending().size();
            const auto events = eng::WindowEvents::Pump(input, render.renderer()->window());
            const double at = engine.time().realTime + dt;
            if (recorder)
                for (size_t i = queuedByGame; i < input.pending().size(); ++i)
                    recorder->Record(at, input.pending()[i]);
            // Focus changes happen within the frame, as a script's do, so a recorded run and
            // its replay see them at the same point.
            for (int i = 0; i < events.focusChanges; ++i) {
                const bool gained = events.focus[i];
                if (recorder) recorder->Focus(at, gained);
                engine.Dispatch([&engine, gained] { engine.SetApplicationFocus(gained); });
            }
            if (events.quit) {
                if (recorder) recorder->Quit(at);
                run.quit = run.quitRecorded = true;
                run.stopReason = "the window was closed";
            }
        }
        if (const int signal = eng::StopSignals::Received()) {
            run.stopReason = fmt::format("stopped by {}", eng::StopSignals::Name(signal));
            break;
        }
        if (script)
            for (const auto& a : script->Due(engine.time().realTime + dt))
                ApplyScriptAction(a, engine, input, run, recorder.get(),
                                  engine.time().realTime + dt);
        const bool shotDue =
            o.screenshotEvery > 0 && engine.time().realTime + dt + 1e-9 >= nextShot;
        if (o.headless) engine.SetDrawEnabled(shotDue);
        engine.Frame(dt);
        ++run.frames;
        if (shotDue) {
            const std::string shot = NumberedShot(o.screenshotPath, run.screenshots + 1);
            ++(render.Screenshot(shot) ? run.screenshots : run.failedScreenshots);
            nextShot += o.screenshotEvery;
        }
    }

    // A run stopped by a limit ends its record with a quit, so the replay stops there too
    // whatever its own limits.
    if (recorder && !run.quitRecorded) recorder->Quit(engine.time().realTime);
    // Leaving the game is a loss of focus: progress is saved however the run ends.
    engine.SetApplicationFocus(false);
    if (!o.screenshotPath.empty()) {
        render.Draw();
        ++(render.Screenshot(o.screenshotPath) ? run.screenshots : run.failedScreenshots);
    }

    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::cout
        << fmt::format(
               "Ball Cascade {} ({}): {} after {} frames, {:.2f} s of game time in {:.2f} s.\n",
               eng::Application::version(), o.headless ? "headless" : "window", run.stopReason,
               run.frames, engine.time().time, wall)
        << fmt::format("  data directory: {}\n", dataDir);
    if (const UserInfoManager& user = UserInfoManager::instance(); !user.NotSavingBecause().empty())
        std::cout << fmt::format("  progress was not saved: {}: {}\n", user.SavePath(),
                                 user.NotSavingBecause());
    std::cout << report->Summary();
    if (!o.tracePath.empty()) std::cout << fmt::format("  trace: {}\n", o.tracePath);
    if (run.screenshots > 0) std::cout << fmt::format("  screenshots: {}\n", run.screenshots);
    eng::Trace::Close();
    eng::Log::SetErrorListener({});
    if (run.failedScreenshots > 0) {
        std::cerr << fmt::format("ballcascade: {} screenshot(s) could not be written\n",
                                 run.failedScreenshots);
        return 1;
    }
    if (const int signal = eng::StopSignals::Received()) return 128 + signal;
    return 0;
}

}  // namespace QVBaseCore
