#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/clock/StopConditions.h"
#include "app/host/HostConfig.h"
#include "app/host/RunMode.h"
#include "app/input/InputRecorder.h"
#include "app/input/InputScript.h"
#include "engine/platform/InstanceLock.h"

namespace eng {
class Renderer;
}

namespace QVBaseCore {

class FrameClock;
class FrameReport;
class GameHost;

// The program around the host: what must hold before the engine is made (the input script,
// the save-file key, the data directory with the run's log, the trace, the settings, the
// seed, the input record) and the run itself, in a window or headless, until a stop
// condition, a quit, or the window closes. Ending the run counts as a loss of focus, so
// progress is saved.
class GameApp {
  public:
    // Exit codes of a run that could not start: a bad input (a script that can't be read, a
    // trace or record that can't be opened, a save-file key of the wrong length), as for a
    // usage error; a data directory another Ball Cascade is using; a data directory that can't
    // be made.
    static constexpr int kCannotStart = 2;
    static constexpr int kDataDirInUse = 3;
    static constexpr int kNoDataDir = 1;

    // Null when the program must not start; the reason is printed and, given `exitCode`, the
    // exit code for it stored there. A run that asks for a
    // window opens it first with `openWindow`; when none opens, it becomes the no-display
    // demo (headless, playing by itself) before anything else starts, and unless a data
    // directory or automatic play was asked for, the demo plays in a fresh temporary data
    // directory, leaving the player's own save alone.
    static std::unique_ptr<GameApp> Prepare(
        AppOptions options, const RunMode::WindowFactory& openWindow = RunMode::DefaultWindow(),
        int* exitCode = nullptr);
    ~GameApp();

    const HostConfig& config() const { return config_; }
    // The host made from config(), drawing into the window Prepare opened (offscreen when
    // headless). Once per run: the window goes to the host.
    std::unique_ptr<GameHost> MakeHost();
    // Runs the game on `host` (made from config()); returns the process exit code.
    int Run(GameHost& host);
    // Run in three steps, for a caller that owns the frame loop (the browser build):
    // Begin loads the start scene, adds the inputs and returns the run's stop conditions
    // (nothing when the game can't start: exit code 1); Clock is the run's frame clock; End
    // finishes a run that took `wallSeconds` (saves, reports) and returns the exit code.
    std::optional<StopConditions> Begin(GameHost& host);
    std::unique_ptr<FrameClock> Clock(const GameHost& host) const;
    // `frames`: the run's frame report, for one that showed its frames.
    int End(GameHost& host, double wallSeconds, const struct RunState& run,
            const FrameReport* frames = nullptr);

  private:
    explicit GameApp(AppOptions options);
    bool LoadScript();
    bool DecideMode(const RunMode::WindowFactory& openWindow);
    bool ScreensCanBeBuilt(GameHost& host);
    StopConditions::Check WatchTheStart();
    void FailStart(GameHost& host, const std::string& why);
    std::string DataDirForReport() const;
    bool OpenDataDirectory();
    bool LoadSettings();
    bool OpenRecorder();
    void AddInputs(GameHost& host);

    HostConfig config_;
    std::unique_ptr<eng::Renderer> window_;
    std::optional<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::string dataDir_;
    bool demoDataDir_ = false;        // a temporary data directory of the no-display demo
    int cannotStart_ = kCannotStart;  // the exit code once a step of Prepare has failed
    std::string startFailure_;        // why the game could not start, once known
    // Held for the whole run: one game per data directory.
    std::unique_ptr<eng::InstanceLock> lock_;
};

}  // namespace QVBaseCore
