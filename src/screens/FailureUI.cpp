/*
 * Shows the score of a lost level and restarts play from its one button. OnOpen logs the loss and
 * fills in the score line. The button may show an advertisement, then clears the gate labels, ends
 * the level through the scene manager and closes the screen.
 */
#include "screens/FailureUI.h"

#include <fmt/format.h>

#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelBottomCheck.h"
#include "gameplay/LevelManager.h"
#include "gameplay/SceneManager.h"
#include "screens/ScreenRegistration.h"
#include "services/AdSdkManager.h"
#include "services/AnalyticsSdkManager.h"
#include "services/BaseAdSdk.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

BC_SCREEN(FailureUI, OnAgainButtonEvent)

void FailureUI::Reflect(eng::FieldVisitor& v) {
    v.Field("mAgain", mAgain);
    v.Field("mScoreText", mScoreText);
}

std::string FailureUI::ScoreLine(int score, int needed) {
    return fmt::format("{0} / {1}", score, needed);
}

void FailureUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    AnalyticsSdkManager::instance().LogEvent(
        "Level_Sucess",
        {{"Level_Failed", std::to_string(UserInfoManager::instance().CurrentLevel())}});
    // The count of the bottom view in place; a level lost in its top phase counted none.
    if (eng::Text* t = mScoreText.Get()) {
        SceneManager* scene = SceneManager::Instance();
        CupControl* cups = scene ? scene->mCup.Get() : nullptr;
        // Each link of this chain may be null, and a missing one makes the score 0. Without a
        // level manager there is no target to show, so the count stands alone: "42" instead of "42
        // / 50".
        const LevelBottomBase* bottom = cups ? cups->mLevelBottomItem.Get() : nullptr;
        const LevelBottomCheck* check = bottom ? bottom->mCheck.Get() : nullptr;
        const LevelManager* level = LevelManager::Instance();
        const int score = check ? check->_throwCount : 0;
        t->text = level ? ScoreLine(score, level->mOneStarScore) : std::to_string(score);
    }
}

void FailureUI::Close() {
    UIBase::Close();
}

void FailureUI::OnAgainButtonEvent() {
    BaseAdSdk* ads = AdSdkManager::instance();
    // Nothing here waits for the advertisement's outcome: the restart below goes on as soon as the
    // call returns.
    if (UserInfoManager::instance().CurrentLevel() > 1 && ads && ads->isCanShowInterstital)
        ads->ShowInterstitial({}, {}, {}, {});
    UIManager* ui = UIManager::Instance();
    // Labels go before the level ends, since a label whose gate is removed stays up until
    // ClearAll.
    if (IFloatingLabels* labels = ui ? ui->TextUI() : nullptr) labels->ClearAll();
    if (SceneManager* scene = SceneManager::Instance()) scene->OnGameEnd();
    Close();
}

}  // namespace QVBaseCore
