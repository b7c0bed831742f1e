/*
 * Starts the game inside the start scene with three routines that run side by side. Load is the
 * one the game depends on: it waits for the player's record, the resources and the configuration,
 * then opens the first screens and initialises the managers and services. The other two only do
 * work ahead of time, so they may end early without holding Load up.
 */
#include "app/host/Launcher.h"

#include <iterator>
#include <stdexcept>
#include <string>

#include "app/host/ImagePreload.h"
#include "data/ConfigManager.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/ui/TextWarmUp.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "ui/UIManager.h"
#include "ui/UIType.h"

namespace QVBaseCore {

namespace {

eng::Renderer* CurrentRenderer() {
    auto* render = eng::Engine::Current().GetSystem<eng::RenderSystem>();
    return render ? render->renderer() : nullptr;
}

// The renderer of a run that draws (a window, or offscreen frames that are kept), else null.
eng::Renderer* DrawingRenderer() {
    // An offscreen renderer counts only while the engine's drawing is enabled; a window's renderer
    // counts either way.
    eng::Renderer* r = CurrentRenderer();
    return r && !(r->offscreen() && !eng::Engine::Current().drawEnabled()) ? r : nullptr;
}

// How long a frame may spend making texts ahead.
constexpr double kTextSliceSeconds = 0.0025;

// The screens Load shows first, in its order.
constexpr UIType kFirstScreens[] = {UIType::Hud3DTextUI, UIType::MainUI, UIType::NoticeUI};

}  // namespace

void Launcher::Start() {
    StartRoutine(Load());
    StartRoutine(PreloadImages());
    StartRoutine(WarmFirstTexts());
}

eng::Routine Launcher::WarmFirstTexts() {
    // The configuration and the player's record take the first frames and the screens open
    // after them: the texts are made in between, a template read and a slice a frame.
    eng::TextWarmUp texts;
    size_t read = 0;
    for (;;) {
        eng::Renderer* r = DrawingRenderer();
        UIManager* ui = UIManager::Instance();
        // Checked again every frame: once the main screen is open the time for working ahead is
        // over, even if templates are still unread.
        if (!r || (ui && ui->IsOpen(UIType::MainUI))) co_return;
        if (read < std::size(kFirstScreens)) {
            // The index moves on even when the load fails, so a missing template is skipped, not
            // retried.
            const std::string path = kUITemplateFolder + UITypeName(kFirstScreens[read++]);
            if (auto t = eng::Resources::Load<eng::TemplateAsset>(path)) texts.Add(t->tree());
        }
        // Zero alone isn't the end: after the first template the step may run out of texts while
        // two more templates are still unread.
        if (texts.Step(*r, kTextSliceSeconds) == 0 && read == std::size(kFirstScreens)) co_return;
        co_await eng::NextFrame();
    }
}

eng::Routine Launcher::PreloadImages() {
    for (int i = 0; i < ImagePreload::kFramesFirst; ++i) co_await eng::NextFrame();
    eng::Renderer* r = DrawingRenderer();
    if (!r) co_return;
    r->DecodeImages(ImagePreload::Files());
    for (;;) {
        r = CurrentRenderer();
        // Any renderer will do here, drawing or not: uploading goes on until nothing is left or
        // the renderer is gone.
        if (!r || r->UploadDecodedImages(ImagePreload::kSliceSeconds) == 0) co_return;
        co_await eng::NextFrame();
    }
}

eng::Routine Launcher::Load() {
    co_await eng::WaitUntil([] { return UserInfoManager::instance().isInit; });
    co_await eng::WaitUntil([] { return ResourceManager::Instance() != nullptr; });
    ConfigManager::instance().StartLoadConfig();
    co_await eng::WaitUntil([] { return ConfigManager::instance().Inited(); });
    UIManager* ui = UIManager::Instance();
    if (!ui) throw std::runtime_error("the start scene has no UIManager");
    ui->ShowUI(UIType::Hud3DTextUI);
    ui->ShowUI(UIType::MainUI);
    ui->ShowUI(UIType::NoticeUI);
    // The screens just shown get one frame before the managers below are initialised.
    co_await eng::NextFrame();
    BallManager* balls = BallManager::Instance();
    if (!balls) throw std::runtime_error("the start scene has no BallManager");
    balls->init();
    SceneManager* scene = SceneManager::Instance();
    if (!scene) throw std::runtime_error("the start scene has no SceneManager");
    scene->Init();
    AdSdkManager::instance()->Init();
    AnalyticsSdkManager::instance().Init();
}

void Launcher::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) UserInfoManager::instance().SaveUserInfo();
}

}  // namespace QVBaseCore
