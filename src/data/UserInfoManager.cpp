#include "data/UserInfoManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "core/UtilsLog.h"
#include "data/EncryptManager.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"

namespace QVBaseCore {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

int32_t SaturatingAdd(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

UserInfoModel NewRecord() {
    UserInfoModel fresh;
    fresh.currentVersion = eng::Application::version();
    return fresh;
}

}  // namespace

UserInfoManager::UserInfoManager()
    : persistDataPath(eng::Application::persistentDataPath() + "/Userinfo.txt") {}

void UserInfoManager::Init() {
    Singleton<UserInfoManager>::Init();
    InitUserInterface();
}

void UserInfoManager::InitUserInterface() {
    _dataInfo = NewRecord();
    _saveKeptBecause.clear();
    eng::FileUtil::RemoveStaleTemporaries(persistDataPath);
    isInit = true;

    std::optional<std::string> text;
    try {
        text = eng::FileUtil::ReadAll(persistDataPath, kMaxSaveBytes);
    } catch (const eng::FileUtil::TooLarge& e) {
        return MoveSaveAside(e.what());
    } catch (const std::exception& e) {
        return KeepSaveInPlace(std::string("it can't be read: ") + e.what());
    }
    if (!text) return;  // the first run

    std::string_view content = *text;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    std::string deciphered;
    try {
        deciphered = EncryptManager::Decipher(content);
    } catch (const EncryptManager::NotCipherText&) {
        // A plain JSON save always lands here: it is parsed as it stands.
    } catch (const std::exception& e) {
        return KeepSaveInPlace(std::string("it can't be deciphered (") + e.what() +
                               "); the save key may be wrong");
    }
    try {
        _dataInfo =
            UserInfoModel::FromJson(deciphered.empty() ? content : std::string_view(deciphered));
    } catch (const std::exception& e) {
        MoveSaveAside(e.what());
    }
}

void UserInfoManager::KeepSaveInPlace(const std::string& why) {
    _dataInfo = NewRecord();
    _saveKeptBecause = why;
    eng::Log::Error("save file " + persistDataPath + ": " + why +
                    ". It is left as it is and this run's progress will not be saved.");
}

void UserInfoManager::MoveSaveAside(const std::string& why) {
    _dataInfo = NewRecord();
    std::string kept;
    try {
        kept = eng::FileUtil::MoveAside(persistDataPath, ".corrupt");
    } catch (const std::exception& moveError) {
        // Whatever the player had must not be overwritten by the new record.
        return KeepSaveInPlace("it is unreadable (" + why + ") and could not be moved aside (" +
                               moveError.what() + ")");
    }
    eng::Log::Error("save file " + persistDataPath + " is unreadable (" + why +
                    "); starting a new record, old file kept as " + kept);
}

void UserInfoManager::SetScore(int score) {
    if (_dataInfo.bestScore < score) _dataInfo.bestScore = score;
    _dataInfo.totalScore = SaturatingAdd(_dataInfo.totalScore, score);
    _dataInfo.mRank = SaturatingAdd(_dataInfo.mRank, -(score / 21));
}

void UserInfoManager::NextLevel() {
    _dataInfo.currentLevel = SaturatingAdd(_dataInfo.currentLevel, 1);
}

void UserInfoManager::SaveUserInfo() {
    if (!_saveKeptBecause.empty()) {
        eng::Log::Warning("not saving: the save file " + persistDataPath +
                          " is kept as it was found (" + _saveKeptBecause + ")");
        return;
    }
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
