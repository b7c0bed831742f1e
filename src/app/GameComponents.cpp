#include "app/GameComponents.h"

#include "audio/SoundsManger.h"
#include "core/Launcher.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemLock.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "gameplay/StratagemPortal.h"
#include "gameplay/StratagemReflect.h"
#include "ui/ScreenFramework.h"

namespace QVBaseCore {

void RegisterGameComponents(eng::ComponentRegistry& registry) {
    registry.Register<Launcher>("Launcher");
    registry.Register<ResourceManager>("ResourceManager");
    registry.Register<Configs>("Configs");
    registry.Register<Ball>("Ball");
    registry.Register<BallManager>("BallManager");
    registry.Register<CupShoot>("CupShoot");
    registry.Register<CupTop>("CupTop");
    registry.Register<CupBottom>("CupBottom");
    registry.Register<CupControl>("CupControl");
    registry.Register<LevelTopBase>("LevelTopBase");
    registry.Register<LevelBottomBase>("LevelBottomBase");
    registry.Register<LevelBottomCheck>("LevelBottomCheck");
    registry.Register<LevelManager>("LevelManager");
    registry.Register<SceneManager>("SceneManager");
    registry.Register<StratagemMulti>("StratagemMulti");
    registry.Register<StratagemMove>("StratagemMove");
    registry.Register<StratagemDecrease>("StratagemDecrease");
    registry.Register<StratagemPortal>("StratagemPortal");
    registry.Register<StratagemReflect>("StratagemReflect");
    registry.Register<StratagemLock>("StratagemLock");
    RegisterScreenFramework(registry);
    registry.Register<SoundsManger>("SoundsManger");
}

}  // namespace QVBaseCore
