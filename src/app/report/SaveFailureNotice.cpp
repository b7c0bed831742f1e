/*
 * Hooks a listener into the user data manager that turns a failed save into a tip, looking the
 * notice screen up afresh each time; without one, nothing shows.
 */
#include "app/report/SaveFailureNotice.h"

#include "data/UserInfoManager.h"
#include "ui/INoticeBoard.h"
#include "ui/UIManager.h"

namespace QVBaseCore {

void SaveFailureNotice::Install() {
    UserInfoManager::instance().SetSaveFailureListener(
        [](const std::string&, const std::string& why) {
            UIManager* ui = UIManager::Instance();
            if (INoticeBoard* notices = ui ? ui->NoticeUIScreen() : nullptr)
                notices->addTip("Progress could not be saved: " + why);
        });
}

}  // namespace QVBaseCore
