#include "core/Launcher.h"

#include "data/ConfigManager.h"
#include "data/ResourceManager.h"
#include "data/UserInfoManager.h"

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
    // The ball pool, the game flow, ads and analytics start here, in that order, as each lands.
}

void Launcher::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) UserInfoManager::instance().SaveUserInfo();
}

}  // namespace QVBaseCore
