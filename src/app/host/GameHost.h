#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/host/HostConfig.h"
#include "app/host/RunState.h"
#include "app/input/InputSource.h"
#include "app/report/Screenshots.h"

namespace eng {
class Engine;
class Input;
class Renderer;
class RenderSystem;
}  // namespace eng

namespace QVBaseCore {

class FrameClock;
class GamePause;
class InputRecorder;
class RunReport;
class StopConditions;

// The game's composition root: the one place that builds an engine the game's way. The
// program, the test fixtures and the benchmarks all go through it, so all of them run the
// same systems in the same order and the same steps each frame.
//
//   GameHost host(config);          // engine, systems, services' configuration, components
//   host.LoadStartScene();          // the start scene and the run's own object
//   host.Run(clock, stops);         // frames until a stop condition or a quit
class GameHost {
  public:
    // The start scene's resource path, unless the options name another under Scenes/.
    static constexpr const char* kStartScene = "Scenes/Main";
    // The name of the run's own object (LoadStartScene).
    static constexpr const char* kRunObject = "Run";

    // Hands the identity to the engine, makes the engine seeded with the config's seed, adds
    // its systems in the game's order (input, UI events, physics, drawing, audio), gives it
    // the services' configuration and registers every component. A headless host draws
    // offscreen; any other draws into `window`, which the program opened with
    // RunMode::OpenWindowOrFallBack before anything depended on whether one would open (the
    // host opens none itself; GameApp::MakeHost hands it over). std::invalid_argument when
    // the two disagree: a window for a headless host, or none for a windowed one.
    GameHost(HostConfig config, std::unique_ptr<eng::Renderer> window);
    // A headless host (the tests' and the benchmarks').
    explicit GameHost(HostConfig config);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Loads the start scene, fixes the level views when asked, and adds the run's object
    // ("Run", kept across scenes) with the report, the pause, the desktop keys and, when asked, the
    // automatic player. False, with the error logged, when the scene can't be loaded or no
    // font is installed to draw its texts.
    bool LoadStartScene();

    void AddInput(std::unique_ptr<InputSource> source) { inputs_.push_back(std::move(source)); }
    // Writes down, before each frame, what the game itself pushed into the input during the
    // last one (the automatic player's gestures), so that the record replays the run without
    // the player. What listeners pushed while the input was being delivered (a key that taps)
    // is left out: the replayed input makes it again. The sources record their own events.
    void RecordGameInput(InputRecorder* recorder) { recorder_ = recorder; }
    // Frames through `clock` until `stops` say so or an input source quits.
    RunState Run(FrameClock& clock, const StopConditions& stops);
    // One turn of Run's loop, for a caller that owns the loop (the browser calls once per
    // animation frame): false, with the reason in `run`, once the run is over; otherwise
    // steps one frame through `clock` and tells whether the run goes on.
    bool StepUnlessStopped(FrameClock& clock, const StopConditions& stops, RunState& run);
    // One frame of `dt` real seconds: the input sources, then the engine's frame (drawn in a
    // window, headless only when a screenshot wants it), then its screenshot.
    void Step(double dt, RunState& run);
    // Ends the run: leaving the game is a loss of focus, so progress is saved (it pauses
    // nothing: the last screenshot shows the game as it was); then the last screenshot.
    void Finish();

    // The player's pause (P, a pad's Start): pauses with the "Paused" overlay or resumes from
    // it. Nothing before LoadStartScene. See GamePause.
    void TogglePause();
    // Game time is held by the pause (the overlay or the settings screen).
    bool Paused() const;

    eng::Engine& engine() { return *engine_; }
    eng::Input& input() { return *input_; }
    eng::RenderSystem& render() { return *render_; }
    // Null before LoadStartScene.
    RunReport* report() { return report_; }
    const HostConfig& config() const { return config_; }
    // Headless, by choice or because no window opened.
    bool headless() const { return config_.options.headless; }
    const Screenshots& screenshots() const { return shots_; }

  private:
    void AddSystems(std::unique_ptr<eng::Renderer> window);
    template <class T, class... Args>
    T& AddSystem(std::string_view name, Args&&... args);
    void ProvideServiceConfig();
    void RecordGamePushed(double at);

    HostConfig config_;
    std::unique_ptr<eng::Engine> engine_;
    eng::Input* input_ = nullptr;
    eng::RenderSystem* render_ = nullptr;
    RunReport* report_ = nullptr;
    GamePause* pause_ = nullptr;  // on the run's object, which lives as long as the run
    std::vector<std::unique_ptr<InputSource>> inputs_;
    InputRecorder* recorder_ = nullptr;
    // How many of the queued events listeners pushed while the last frame's input was
    // delivered; the game's own pushes come after them.
    size_t deliveredPushes_ = 0;
    Screenshots shots_;
};

}  // namespace QVBaseCore
