#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/HostConfig.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "engine/platform/InstanceLock.h"

namespace QVBaseCore {

class GameHost;

// The program around the host: what must hold before the engine is made (the input script,
// the save-file key, the data directory with the run's log, the trace, the settings, the
// seed, the input record) and the run itself, in a window or headless, until a stop
// condition, a quit, or the window closes. Ending the run counts as a loss of focus, so
// progress is saved.
class GameApp {
  public:
    // The exit code of a run that could not start.
    static constexpr int kCannotStart = 2;

    // Null when the program must not start; the reason is printed.
    static std::unique_ptr<GameApp> Prepare(AppOptions options);

    const HostConfig& config() const { return config_; }
    // Runs the game on `host` (made from config()); returns the process exit code.
    int Run(GameHost& host);

  private:
    explicit GameApp(AppOptions options);
    bool LoadScript();
    bool OpenDataDirectory();
    bool LoadSettings();
    bool OpenRecorder();
    void AddInputs(GameHost& host);
    int End(GameHost& host, double wallSeconds, const struct RunState& run);

    HostConfig config_;
    std::optional<InputScript> script_;
    std::unique_ptr<InputRecorder> recorder_;
    std::string dataDir_;
    // Held for the whole run: one game per data directory.
    std::unique_ptr<eng::InstanceLock> lock_;
};

}  // namespace QVBaseCore
