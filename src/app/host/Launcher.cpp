#include "app/host/Launcher.h"

#include <stdexcept>

#include "data/ConfigManager.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void Launcher::Start() {
    StartRoutine(Load());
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
