#include "app/host/GameHost.h"

#include <fmt/format.h>

#include <stdexcept>

#include "app/autoplay/AutoPlayer.h"
#include "app/clock/FrameClock.h"
#include "app/clock/StopConditions.h"
#include "app/host/GameComponents.h"
#include "app/host/GamePause.h"
#include "app/input/InputRecorder.h"
#include "app/input/KeyBindings.h"
#include "app/report/RunReport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Trace.h"
#include "engine/platform/WindowGeometry.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/SceneManager.h"
#include "services/ServiceConfig.h"

namespace QVBaseCore {
namespace {

// The components are registered once per process: the registry outlives every engine.
void RegisterComponents() {
    static const bool registered = [] {
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        RegisterGameComponents(eng::ComponentRegistry::Global());
        return true;
    }();
    (void)registered;
}

}  // namespace

GameHost::GameHost(HostConfig config, std::unique_ptr<eng::Renderer> window)
    : config_(std::move(config)),
      shots_(config_.options.screenshotPath, config_.options.screenshotEvery) {
    if (headless() && window)
        throw std::invalid_argument("a headless host draws offscreen; it takes no window");
    if (!headless() && !window)
        throw std::invalid_argument(
            "a host that isn't headless draws into the window the program opened "
            "(RunMode::OpenWindowOrFallBack); it was given none");
    eng::Application::SetIdentity(config_.identity);
    engine_ = std::make_unique<eng::Engine>();
    engine_->random().Seed(config_.seed);
    AddSystems(std::move(window));
    // Headless, frames are drawn only when a screenshot wants them.
    engine_->SetDrawEnabled(!headless() || config_.drawEveryFrame);
    ProvideServiceConfig();
    RegisterComponents();
}

GameHost::GameHost(HostConfig config) : GameHost(std::move(config), nullptr) {}

GameHost::~GameHost() = default;

template <class T, class... Args>
T& GameHost::AddSystem(std::string_view name, Args&&... args) {
    if (config_.beforeSystem) config_.beforeSystem(*engine_, name);
    T& system = engine_->AddSystem<T>(std::forward<Args>(args)...);
    if (config_.afterSystem) config_.afterSystem(*engine_, name);
    return system;
}

void GameHost::AddSystems(std::unique_ptr<eng::Renderer> window) {
    input_ = &AddSystem<eng::Input>("Input");
    AddSystem<eng::EventSystem>("EventSystem", *input_);
    if (config_.physicsWorld) AddSystem<eng::PhysicsWorld>("PhysicsWorld", config_.physics);
    render_ = &AddSystem<eng::RenderSystem>(
        "RenderSystem", headless() ? eng::Renderer::CreateOffscreen() : std::move(window));
    AddSystem<eng::AudioSystem>("AudioSystem", eng::AudioSystem::OpenDevice(headless()));
}

void GameHost::ProvideServiceConfig() {
    const AppOptions& o = config_.options;
    ServiceConfig services = ServiceConfig::From(config_.settings);
    mediation::MediationBehaviour& ads = services.adBehaviour;
    // Headless, the wall clock means nothing: the SDK runs on the virtual clock, in step. So
    // does a recorded windowed run (its clock steps 1/60 s a frame), or its replay would see
    // the advertisements come and go at other moments.
    // The page has no threads (no SharedArrayBuffer without cross-origin isolation): there the
    // SDK always raises its events from the frame loop, on the frames' clock, which is the wall
    // clock in a window.
#ifdef __EMSCRIPTEN__
    constexpr bool kNoThreads = true;
#else
    constexpr bool kNoThreads = false;
#endif
    ads.testMode = ads.testMode || o.headless || !o.recordPath.empty() || kNoThreads;
    ads.autoClose = !o.AdsWaitForClose();
    if (o.seed) ads.seed = *o.seed;
    if (!o.adAdapter.empty()) services.editorAdapter = o.adAdapter == "Editor";
    engine_->Provide(std::move(services));
}

bool GameHost::LoadStartScene() {
    // Without a font every text would be blank: the start fails instead, naming what to install.
    if (const std::string missing = eng::Fonts::Missing(); !missing.empty()) {
        eng::Log::Error(missing);
        return false;
    }
    const std::string path = config_.options.scene.empty() ? std::string(kStartScene)
                                                           : "Scenes/" + config_.options.scene;
    auto scene = eng::Resources::Load<eng::TemplateAsset>(path);
    if (!scene || !eng::TemplateLoader::Instantiate(*scene)) {
        eng::Log::Error("the start scene " + path + " can't be loaded from " +
                        eng::Resources::Root());
        return false;
    }
    const AppOptions& o = config_.options;
    if (!o.views.empty())
        if (SceneManager* levels = SceneManager::Instance()) {
            levels->fixedTop = o.views[0];
            levels->fixedBottom = o.views[1];
        }
    eng::GameObject* runner = eng::GameObject::Create(kRunObject);
    runner->DontDestroyOnLoad();
    report_ = runner->AddComponent<RunReport>();
    pause_ = runner->AddComponent<GamePause>();
    runner->AddComponent<KeyBindings>();
    if (o.autoplay) {
        auto* player = runner->AddComponent<AutoPlayer>();
        player->style = o.person  ? PlayStyle::Person()
                        : o.steer ? PlayStyle::Steering()
                                  : PlayStyle::Tapping();
        if (o.noOffers) player->style.offerShare = 0;
        player->Seed(config_.seed);
    }
    return true;
}

void GameHost::TogglePause() {
    if (pause_) pause_->Toggle();
}

bool GameHost::Paused() const {
    return pause_ && pause_->Paused();
}

RunState GameHost::Run(FrameClock& clock, const StopConditions& stops) {
    RunState run;
    while (StepUnlessStopped(clock, stops, run)) {
    }
    return run;
}

bool GameHost::StepUnlessStopped(FrameClock& clock, const StopConditions& stops, RunState& run) {
    if (run.quit) return false;
    if (auto reason = stops.Reached(run)) {
        run.stopReason = std::move(*reason);
        return false;
    }
    Step(clock.NextFrame(*engine_), run);
    return !run.quit;
}

void GameHost::Step(double dt, RunState& run) {
    const double at = engine_->time().realTime + dt;
    RecordGamePushed(at);
    for (auto& source : inputs_) source->BeforeFrame(*this, at, run);
    // Dispatched work runs once every system has started the frame, the input delivered.
    if (recorder_) engine_->Dispatch([this] { deliveredPushes_ = input_->pending().size(); });
    const bool shot = shots_.DueAt(at);
    if (headless()) engine_->SetDrawEnabled(shot || config_.drawEveryFrame);
    engine_->Frame(dt);
    // The frame's trace lines in one write.
    eng::Trace::Flush();
    ++run.frames;
    if (shot) shots_.TakeNumbered(*render_);
}

void GameHost::RecordGamePushed(double at) {
    if (!recorder_) return;
    const auto& pending = input_->pending();
    for (size_t i = deliveredPushes_; i < pending.size(); ++i) recorder_->Record(at, pending[i]);
}

void GameHost::Finish() {
    if (pause_) pause_->Leave();
    // The next start opens the window where the player left it.
    if (eng::Renderer* window = headless() ? nullptr : render_->renderer())
        if (auto placement = window->placement())
            eng::WindowGeometry::Save(
                eng::Application::configPath() + "/" + eng::WindowGeometry::kFileName, *placement);
    engine_->SetApplicationFocus(false);
    shots_.TakeLast(*render_);
}

}  // namespace QVBaseCore
