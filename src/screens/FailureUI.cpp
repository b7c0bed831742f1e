#include "screens/FailureUI.h"

#include "data/UserInfoManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Button.h"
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
}

void FailureUI::OnOpen(UIType type, std::any userdata) {
    UIBase::OnOpen(type, std::move(userdata));
    AnalyticsSdkManager::instance().LogEvent(
        "Level_Sucess",
        {{"Level_Failed", std::to_string(UserInfoManager::instance().CurrentLevel())}});
}

void FailureUI::Close() {
    UIBase::Close();
}

void FailureUI::OnAgainButtonEvent() {
    BaseAdSdk* ads = AdSdkManager::instance();
    if (UserInfoManager::instance().CurrentLevel() > 1 && ads && ads->isCanShowInterstital)
        ads->ShowInterstitial({}, {}, {}, {});
    UIManager* ui = UIManager::Instance();
    if (IFloatingLabels* labels = ui ? ui->TextUI() : nullptr) labels->ClearAll();
    if (SceneManager* scene = SceneManager::Instance()) scene->OnGameEnd();
    Close();
}

}  // namespace QVBaseCore
