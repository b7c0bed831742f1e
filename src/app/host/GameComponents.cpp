/*
 * Fills the component registry with the game's classes, so that templates can name them.
 * GameHost's constructor calls it behind a static that runs once per process, after the engine's
 * own components are registered, and later hosts use the same registry. The classes are listed
 * here one by one, except for the screens and the screen framework, which have registration
 * functions of their own.
 */
#include "app/host/GameComponents.h"

#include "app/host/Launcher.h"
#include "audio/SoundsManger.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "effects/GateBurst.h"
#include "effects/ParallaxLayer.h"
#include "effects/QVEffectAutoDestoryItem.h"
#include "effects/QVEffictAutoDestory.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/Ball.h"
#include "gameplay/BallLook.h"
#include "gameplay/BallManager.h"
#include "gameplay/CupBottom.h"
#include "gameplay/CupControl.h"
#include "gameplay/CupShoot.h"
#include "gameplay/CupTop.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/RandomStartVelocity.h"
#include "gameplay/SceneManager.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemLock.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "gameplay/StratagemPortal.h"
#include "gameplay/StratagemReflect.h"
#include "gameplay/TemplateSpawner.h"
#include "screens/RankItem.h"
#include "screens/RankList.h"
#include "screens/ScreenRegistration.h"
#include "screens/StatAnimationControl.h"
#include "ui/ScreenFramework.h"

namespace QVBaseCore {

// Must run before GameHost::LoadStartScene, which instantiates a template. RunReport, GamePause,
// KeyBindings and AutoPlayer aren't listed, because that method adds them from code with
// AddComponent and needs no lookup by name.
void RegisterGameComponents(eng::ComponentRegistry& registry) {
    // Register gets the type alone, with no name beside it, so the name that templates use comes
    // with the class. Renaming a class can therefore break the templates that mention it.
    registry.Register<Launcher>();
    registry.Register<ResourceManager>();
    registry.Register<Configs>();
    registry.Register<Ball>();
    registry.Register<BallLook>();
    registry.Register<ParallaxLayer>();
    registry.Register<GateBurst>();
    registry.Register<BallManager>();
    registry.Register<CupShoot>();
    registry.Register<CupTop>();
    registry.Register<CupBottom>();
    registry.Register<CupControl>();
    registry.Register<LevelTopBase>();
    registry.Register<LevelBottomBase>();
    registry.Register<LevelBottomCheck>();
    registry.Register<LevelManager>();
    registry.Register<SceneManager>();
    registry.Register<StratagemMulti>();
    registry.Register<StratagemMove>();
    registry.Register<StratagemDecrease>();
    registry.Register<StratagemPortal>();
    registry.Register<StratagemReflect>();
    registry.Register<StratagemLock>();
    registry.Register<TemplateSpawner>();
    registry.Register<RandomStartVelocity>();
    // Every screen of BC_UI_TYPES: its class and its handlers.
    ScreenRegistration::RegisterAll(registry);
    registry.Register<RankList>();
    registry.Register<RankItem>();
    registry.Register<StatAnimationControl>();
    registry.Register<QVEffictAutoDestory>();
    registry.Register<QVEffectAutoDestoryItem>();
    registry.Register<SoundsManger>();
    // Gets the same registry, so templates find the framework's components beside the game's.
    RegisterScreenFramework(registry);
}

}  // namespace QVBaseCore
