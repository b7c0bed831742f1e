#include "core/Launcher.h"

#include <stdexcept>

#include "data/ConfigManager.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"
#include "gameplay/BallManager.h"
#include "gameplay/SceneManager.h"
#include "services/AnalyticsSdkManager.h"

namespace QVBaseCore {

void Launcher::Start() {
    StartRoutine(Load());
}

eng::Routine Launcher::Load() {
    co_await eng::WaitUntil([] { return UserInfoManager::instance().isInit; });
    co_await eng::WaitUntil([] { return ResourceManager::Instance() != nullptr; });
    ConfigManager::instance().StartLoadConfig();
    co_await eng::WaitUntil([] { return ConfigManager::instance().Inited(); });
    // The floating-label, main and notice screens open here once the screen manager exists.
    co_await eng::NextFrame();
    BallManager* balls = BallManager::Instance();
    if (!balls) throw std::runtime_error("the start scene has no BallManager");
    balls->init();
    SceneManager* scene = SceneManager::Instance();
    if (!scene) throw std::runtime_error("the start scene has no SceneManager");
    scene->Init();
    // The ad service starts here, before analytics, once it exists.
    AnalyticsSdkManager::instance().Init();
}

void Launcher::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) UserInfoManager::instance().SaveUserInfo();
}

}  // namespace QVBaseCore
