#include "app/host/Launcher.h"

#include <stdexcept>

#include "app/host/ImagePreload.h"
#include "data/ConfigManager.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void Launcher::Start() {
    StartRoutine(Load());
    StartRoutine(PreloadImages());
}

eng::Routine Launcher::PreloadImages() {
    auto renderer = [] {
        auto* render = eng::Engine::Current().GetSystem<eng::RenderSystem>();
        return render ? render->renderer() : nullptr;
    };
    for (int i = 0; i < ImagePreload::kFramesFirst; ++i) co_await eng::NextFrame();
    eng::Renderer* r = renderer();
    if (!r || (r->offscreen() && !eng::Engine::Current().drawEnabled())) co_return;
    r->DecodeImages(ImagePreload::Files());
    for (;;) {
        r = renderer();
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
