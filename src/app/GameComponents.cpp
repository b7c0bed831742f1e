/*
 * Ties text names to the C++ component classes of the game, so that a registry can refer to a
 * class by its name. One call fills the registry it is given, game classes first and the screen
 * framework's own last. The screens' handlers are set up on the way, but they take no registry and
 * so belong to the process rather than to one registry.
 */
#include "app/GameComponents.h"

#include "app/Launcher.h"
#include "audio/SoundsManger.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "effects/QVEffectAutoDestoryItem.h"
#include "effects/QVEffictAutoDestory.h"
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
#include "screens/FailureUI.h"
#include "screens/Hud3DTextUI.h"
#include "screens/MainUI.h"
#include "screens/NoticeUI.h"
#include "screens/RankItem.h"
#include "screens/RankList.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "screens/ShowStarUI.h"
#include "screens/StatAnimationControl.h"
#include "ui/ScreenFramework.h"

namespace QVBaseCore {

// Each name is a literal of its own, separate from the template argument: renaming a class leaves
// its text name as it was, and a new component needs its own line here.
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
    // AutoPlayer finds a gate as a StratagemBase, then tells by dynamic_cast whether it
    // multiplies, moves or takes balls, so a name tied to the wrong class would change how a gate
    // is judged.
    registry.Register<StratagemMulti>("StratagemMulti");
    registry.Register<StratagemMove>("StratagemMove");
    registry.Register<StratagemDecrease>("StratagemDecrease");
    registry.Register<StratagemPortal>("StratagemPortal");
    registry.Register<StratagemReflect>("StratagemReflect");
    registry.Register<StratagemLock>("StratagemLock");
    registry.Register<Hud3DTextUI>("Hud3DTextUI");
    registry.Register<NoticeUI>("NoticeUI");
    registry.Register<RankUI>("RankUI");
    registry.Register<RankList>("RankList");
    registry.Register<RankItem>("RankItem");
    registry.Register<ShowStarUI>("ShowStarUI");
    registry.Register<StatAnimationControl>("StatAnimationControl");
    registry.Register<MainUI>("MainUI");
    registry.Register<FailureUI>("FailureUI");
    registry.Register<SettingUI>("SettingUI");
    registry.Register<QVEffictAutoDestory>("QVEffictAutoDestory");
    registry.Register<QVEffectAutoDestoryItem>("QVEffectAutoDestoryItem");
    // A function-local static is initialised once, so filling a second registry repeats the
    // registrations but not these four handler calls. The lambda returns true only to give the
    // static a value.
    static const bool handlers = [] {
        MainUI::RegisterHandlers();
        FailureUI::RegisterHandlers();
        SettingUI::RegisterHandlers();
        RankUI::RegisterHandlers();
        return true;
    }();
    (void)handlers;
    registry.Register<SoundsManger>("SoundsManger");
    RegisterScreenFramework(registry);
}

}  // namespace QVBaseCore
