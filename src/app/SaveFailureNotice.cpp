/*
 * Shows the player a tip when a save fails. The notice screen is looked up at each failure, not at
 * installation, so Install can run before it exists; without one, no tip appears.
 */
#include "app/SaveFailureNotice.h"

#include "data/UserInfoManager.h"
#include "screens/NoticeUI.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void SaveFailureNotice::Install() {
    UserInfoManager::instance().SetSaveFailureListener(
        [](const std::string&, const std::string& why) {
            UIManager* ui = UIManager::Instance();
            UICache* notices = ui ? ui->GetUI(UIType::NoticeUI) : nullptr;
            if (auto* screen = notices ? dynamic_cast<NoticeUI*>(notices->UI()) : nullptr)
                screen->addTip("Progress could not be saved: " + why);
        });
}

}  // namespace QVBaseCore
