#include "app/host/BatchRuns.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/clock/FrameClock.h"
#include "app/host/GameHost.h"
#include "app/host/RunMeasure.h"
#include "app/host/RunState.h"
#include "app/report/RunReport.h"
#include "core/EventManager.h"
#include "data/ConfigManager.h"
#include "data/UserInfoManager.h"
#include "data/UserInfoModel.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "effects/QVEffictManager.h"
#include "engine/core/Printable.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Trace.h"
#include "services/AnalyticsSdkManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "ui/UIBase.h"

namespace QVBaseCore {
namespace {

// What a program's first run finds: nothing of the last run's game left in the process.
void ForgetLastRun() {
    EventManager::Depose();
    UserInfoManager::Depose();
    ConfigManager::Depose();
    // The tables gain their rows again on every start otherwise (and the offers draw from them).
    nameLD::Depose();
    plusweightLD::Depose();
    multiweightLD::Depose();
    AnalyticsSdkManager::Depose();
    AnalyticsServices::Reset();
    QVEffictManager::Depose();
    UIBase::UIQueues.clear();
    eng::ParticleSystem::RestartSeeds();
    eng::PlayerPrefs::Reload();
}

// A data directory of the run's own, removed after it, as each lone run of the tool has.
class TempDataDir {
  public:
    TempDataDir() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "ballcascade-batch-XXXXXX").string();
        if (!ec && mkdtemp(pattern.data()))
            path_ = pattern;
        else
            error_ = std::strerror(errno);
    }
    ~TempDataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

  private:
    std::string path_, error_;
};

nlohmann::json Seconds(const std::optional<double>& t) {
    return t ? nlohmann::json(*t) : nlohmann::json(nullptr);
}

// The first level's line of the exit report, without its indent and newline.
std::string LevelLine(const RunReport& report) {
    std::string summary = report.Summary();
    summary = summary.substr(0, summary.find('\n'));
    const size_t start = summary.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : summary.substr(start);
}

// A save at `level` in the data directory `dir`, as a player who has played up to it has; the
// empty string, or what went wrong.
std::string WriteSave(const std::string& dir, int level) {
    UserInfoModel record;
    record.currentLevel = level;
    record.currentVersion = eng::Application::version();
    try {
        eng::FileUtil::WriteAtomic(dir + "/Userinfo.txt", record.ToJson());
    } catch (const std::exception& e) {
        return std::string("the save could not be written: ") + e.what();
    }
    return {};
}

// Plays one run; its line as a JSON object.
nlohmann::json PlayOne(const AppOptions& base, const BatchFile::Run& r) {
    nlohmann::json line = {{"line", r.line}};
    TempDataDir data;
    if (data.path().empty()) {
        line["error"] = "no temporary data directory: " + data.error();
        return line;
    }
    if (r.level > 1)
        if (std::string error = WriteSave(data.path(), r.level); !error.empty()) {
            line["error"] = error;
            return line;
        }
    AppOptions options = r.Options(base);
    options.dataDir = data.path();
    ForgetLastRun();
    int code = 0;
    // Its errors went to standard error.
    std::unique_ptr<GameApp> app = GameApp::Prepare(options, RunMode::DefaultWindow(), &code);
    if (!app) {
        line["error"] = "the run could not start (exit code " + std::to_string(code) + ")";
        return line;
    }
    RunMeasure measure;
    eng::Trace::SetSink([&measure](std::string_view text) { measure.Read(text); });
    std::string error;
    {
        const std::unique_ptr<GameHost> host = app->MakeHost();
        if (std::optional<StopConditions> stops = app->Begin(*host)) {
            stops->Add([&measure](const RunState&) -> std::optional<std::string> {
                if (measure.done()) return "the level's result screen or its failure screen opened";
                return {};
            });
            const auto clock = app->Clock(*host);
            host->Run(*clock, *stops);
            host->Finish();
            line["result"] = LevelLine(*host->report());
        } else {
            error = "the game could not start";
        }
    }
    eng::Trace::SetSink(nullptr);
    app.reset();
    ForgetLastRun();
    if (!error.empty()) {
        line["error"] = error;
        return line;
    }
    line.update({{"top", r.top},
                 {"bottom", r.bottom},
                 {"player", BatchFile::Name(r.player)},
                 {"videos", r.videos},
                 {"seed", r.seed},
                 {"level", r.level},
                 {"ended", measure.ended()},
                 {"level_time", Seconds(measure.levelTime())},
                 {"top_wait", Seconds(measure.topWait())},
                 {"bottom_wait", Seconds(measure.bottomWait())},
                 {"videos_watched", measure.videos()}});
    return line;
}

}  // namespace

int BatchRuns::PlayFile(const AppOptions& base) {
    auto loaded = BatchFile::Load(base.batchPath);
    if (const auto* error = std::get_if<std::string>(&loaded)) {
        std::cerr << "ballcascade: " << eng::Printable(*error) << '\n';
        return GameApp::kCannotStart;
    }
    return Play(base, std::get<std::vector<BatchFile::Run>>(loaded), std::cout);
}

int BatchRuns::Play(const AppOptions& base, const std::vector<BatchFile::Run>& runs,
                    std::ostream& out) {
    int exitCode = 0;
    for (const BatchFile::Run& run : runs) {
        const nlohmann::json line = PlayOne(base, run);
        out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // A reader that reads line by line sees each run as it ends.
        out.flush();
        if (line.contains("error")) exitCode = 1;
        if (const int signal = eng::StopSignals::Received()) return 128 + signal;
    }
    return exitCode;
}

}  // namespace QVBaseCore
