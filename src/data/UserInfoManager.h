#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "data/UserInfoModel.h"

namespace QVBaseCore {

// Owns the player's progress record: read from the save file when first accessed, changed
// when a level is finished, written back when the game loses focus.
class UserInfoManager : public Singleton<UserInfoManager> {
  public:
    // True once the record is in memory; already true when the first instance() returns.
    bool isInit = false;

    int32_t CurrentLevel() const { return _dataInfo.currentLevel; }
    int32_t BestScore() const { return _dataInfo.bestScore; }
    int32_t TotalScore() const { return _dataInfo.totalScore; }
    int32_t Rank() const { return _dataInfo.mRank; }
    const UserInfoModel& Model() const { return _dataInfo; }

    // Reads the save file (plain JSON or the ciphered form, either after a byte-order mark) or
    // starts a new record, then sets isInit. Temporaries left by a save that was cut short are
    // removed first. When the record can't be had, a new one is used and an error names the
    // file and the reason:
    //  - content that is no record (not JSON, not a cipher text, over kMaxSaveBytes) is moved
    //    aside (Userinfo.txt.corrupt, never overwriting an earlier copy);
    //  - a file that can't be read (permissions, I/O, a directory in its place) or a cipher
    //    text that doesn't decipher (the save key may be wrong) stays where it is, untouched,
    //    and nothing is saved during this run, so the player's progress is never overwritten.
    void InitUserInterface();

    // Folds a finished level's score in: best score (strictly greater), total, and the rank,
    // lowered by score / 21 (truncated), without a lower bound. Sums saturate at the limits of
    // 32 bits rather than wrap.
    void SetScore(int score);
    // The next level (saturating, like SetScore).
    void NextLevel();
    // How many times NextLevel was called in this run: a win is recorded even where the
    // level number can't rise any more (at its limit).
    int LevelsRecorded() const { return _levelsRecorded; }

    // Writes the record as compact JSON to the save file, replacing it atomically so a failed
    // write leaves the last good save in place. A failure is logged and handed to the save
    // failure listener; the record stays in memory for the next attempt. Writes a "save"
    // trace line. Does nothing but log a warning in a run whose save file was kept in place
    // (see InitUserInterface).
    void SaveUserInfo();

    // Why the progress in memory is not on disk: the save file was kept as found, or the last
    // save failed (the reason, e.g. "No space left on device"). Empty when the last save, if
    // any, succeeded.
    const std::string& NotSavingBecause() const;
    // True when the last save was attempted and failed (not when saving is held back).
    bool LastSaveFailed() const { return !_saveFailedBecause.empty(); }

    // Called with the save path and the reason whenever a save fails; empty: nobody.
    using SaveFailureListener = std::function<void(const std::string&, const std::string&)>;
    void SetSaveFailureListener(SaveFailureListener listener) {
        _onSaveFailed = std::move(listener);
    }

    // Saves bigger than this are not progress records: they are refused as damaged.
    static constexpr size_t kMaxSaveBytes = 1 << 20;

    // The save file's full path: the data directory + "/Userinfo.txt".
    const std::string& SavePath() const { return persistDataPath; }

  protected:
    void Init() override;

  private:
    friend class Singleton<UserInfoManager>;
    UserInfoManager();

    // Uses a new record and remembers why the save file must not be written this run.
    void KeepSaveInPlace(const std::string& why);
    // Uses a new record after moving the damaged save aside.
    void MoveSaveAside(const std::string& why);

    UserInfoModel _dataInfo;
    int _levelsRecorded = 0;
    std::string persistDataPath;
    std::string _saveKeptBecause;    // empty: saving is allowed
    std::string _saveFailedBecause;  // empty: the last save, if any, succeeded
    SaveFailureListener _onSaveFailed;

    void Failed(const std::string& why);
};

}  // namespace QVBaseCore
