#include "data/UserInfoManager.h"

#include <exception>
#include <optional>

#include "core/UtilsLog.h"
#include "data/EncryptManager.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace QVBaseCore {

UserInfoManager::UserInfoManager()
    : persistDataPath(eng::Application::persistentDataPath() + "/Userinfo.txt") {}

void UserInfoManager::Init() {
    Singleton<UserInfoManager>::Init();
    InitUserInterface();
}

void UserInfoManager::InitUserInterface() {
    UserInfoModel fresh;
    fresh.currentVersion = eng::Application::version();
    try {
        std::optional<std::string> text = eng::FileUtil::ReadAll(persistDataPath);
        if (!text) {
            _dataInfo = fresh;
        } else {
            std::string deciphered;
            try {
                deciphered = EncryptManager::Decipher(*text);
            } catch (const std::exception&) {
                // Not ciphered (plain JSON always lands here): parse the text as it stands.
            }
            _dataInfo = UserInfoModel::FromJson(deciphered.empty() ? *text : deciphered);
        }
    } catch (const std::exception& e) {
        // Keep whatever the player had: move the unreadable file aside before a new record
        // can ever be written over it.
        std::string kept;
        try {
            kept = eng::FileUtil::MoveAside(persistDataPath, ".corrupt");
        } catch (const std::exception& moveError) {
            kept = std::string("(could not be moved aside: ") + moveError.what() + ")";
        }
        eng::Log::Error("save file " + persistDataPath + " is unreadable (" + e.what() +
                        "); starting a new record, old file kept as " + kept);
        _dataInfo = fresh;
    }
    isInit = true;
}

void UserInfoManager::SetScore(int score) {
    if (_dataInfo.bestScore < score) _dataInfo.bestScore = score;
    _dataInfo.totalScore += score;
    _dataInfo.mRank -= score / 21;
}

void UserInfoManager::NextLevel() {
    _dataInfo.currentLevel += 1;
}

void UserInfoManager::SaveUserInfo() {
    const std::string json = _dataInfo.ToJson();
    UtilsLog::LogError("数据存储位置信息：" + persistDataPath);
    try {
        eng::FileUtil::WriteAtomic(persistDataPath, json);
        eng::Trace::Write("save", {{"path", persistDataPath}});
    } catch (const std::exception& e) {
        eng::Log::Error("could not write the save file " + persistDataPath + ": " + e.what());
    }
}

}  // namespace QVBaseCore
