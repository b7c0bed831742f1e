/*
 * Loads the player's record from disk, folds finished levels into it in memory and writes it back
 * on request. When a save exists, loading ends in one of three ways: its record is used, the file
 * is moved aside for a new record, or the file stays and saving is blocked. The block is a
 * non-empty _saveKeptBecause, which SaveUserInfo checks before it writes. _saveFailedBecause
 * follows the latest write instead, and a later successful write clears it.
 */
#include "data/UserInfoManager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include "core/UtilsLog.h"
#include "data/EncryptManager.h"
#include "data/Saturating.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "engine/platform/Trace.h"

namespace QVBaseCore {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only a new record gets the running version: a loaded save replaces the whole record, so
// currentVersion is then the file's own, or empty if the file has none.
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
    _saveFailedBecause.clear();
    eng::FileUtil::RemoveStaleTemporaries(persistDataPath);
    // Set before the file is read, so it holds on each early return below; the new record is
    // already in place by then.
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
    bool ciphered = true;
    try {
        deciphered = EncryptManager::Decipher(content);
    } catch (const EncryptManager::NotCipherText&) {
        ciphered = false;  // a plain JSON save always lands here: it is parsed as it stands
    } catch (const std::exception& e) {
        return KeepSaveInPlace(std::string("it can't be deciphered (") + e.what() +
                               "); the save key may be wrong");
    }
    std::vector<std::string> warnings;
    try {
        if (ciphered) {
            // About one wrong key in 256 still yields validly padded bytes: text that deciphers
            // but holds no record is a failed decipher, not a damaged save.
            try {
                if (deciphered.empty()) throw std::runtime_error("nothing");
                _dataInfo = UserInfoModel::FromJson(deciphered, &warnings);
            } catch (const std::exception& e) {
                // Returning from the inner handler keeps this failure from the outer one, which
                // would move aside a save that the right key could still open.
                return KeepSaveInPlace(std::string("it deciphers to no record (") + e.what() +
                                       "); the save key may be wrong");
            }
        } else {
            _dataInfo = UserInfoModel::FromJson(content, &warnings);
        }
    } catch (const std::exception& e) {
        return MoveSaveAside(e.what());
    }
    for (const std::string& warning : warnings)
        eng::Log::Warning("save file " + persistDataPath + ": " + warning);
}

void UserInfoManager::KeepSaveInPlace(const std::string& why) {
    _dataInfo = NewRecord();
    // Must not be empty, since SaveUserInfo takes an empty reason as leave to write; the callers'
    // fixed opening words ensure that.
    _saveKeptBecause = why;
    eng::Log::Error("save file " + persistDataPath + ": " + why +
                    ". It is left as it is and this run's progress will not be saved.");
}

void UserInfoManager::MoveSaveAside(const std::string& why) {
    _dataInfo = NewRecord();
    std::string kept;
    try {
        // On success _saveKeptBecause stays empty, so the next save may write a new file at the
        // old path.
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
    _dataInfo.totalScore = Saturating::Add(_dataInfo.totalScore, score);
    // A score of 100 lowers the rank by 4 (100 / 21 truncated), so 20000 becomes 19996; a score
    // under 21 leaves it alone. Dividing before negating keeps the negation from overflowing, even
    // for the lowest int.
    _dataInfo.mRank = Saturating::Add(_dataInfo.mRank, -(score / 21));
}

void UserInfoManager::NextLevel() {
    _dataInfo.currentLevel = Saturating::Add(_dataInfo.currentLevel, 1);
    ++_levelsRecorded;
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
        _saveFailedBecause.clear();
        eng::Trace::Write("save", {{"path", persistDataPath}});
    } catch (const std::system_error& e) {
        Failed(e.code().message());
    } catch (const std::exception& e) {
        Failed(e.what());
    }
}

void UserInfoManager::Failed(const std::string& why) {
    // Stored before the listener runs, so a listener that asks NotSavingBecause or LastSaveFailed
    // already sees this failure.
    _saveFailedBecause = why;
    eng::Log::Error("could not write the save file " + persistDataPath + ": " + why);
    if (_onSaveFailed) _onSaveFailed(persistDataPath, why);
}

const std::string& UserInfoManager::NotSavingBecause() const {
    return _saveKeptBecause.empty() ? _saveFailedBecause : _saveKeptBecause;
}

}  // namespace QVBaseCore
