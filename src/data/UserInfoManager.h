#pragma once

#include <cstdint>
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

    // Reads the save file (plain JSON or the ciphered form) or starts a new record, then sets
    // isInit. A save that can't be read as a record is moved aside (Userinfo.txt.corrupt,
    // never overwriting an earlier copy), logged as an error, and a new record is used.
    void InitUserInterface();

    // Folds a finished level's score in: best score (strictly greater), total, and the rank,
    // lowered by score / 21 (truncated), without a lower bound.
    void SetScore(int score);
    // The next level.
    void NextLevel();

    // Writes the record as compact JSON to the save file, replacing it atomically so a failed
    // write leaves the last good save in place. A failure is logged; the record stays in
    // memory for the next attempt. Writes a "save" trace line.
    void SaveUserInfo();

    // The save file's full path: the data directory + "/Userinfo.txt".
    const std::string& SavePath() const { return persistDataPath; }

  protected:
    void Init() override;

  private:
    friend class Singleton<UserInfoManager>;
    UserInfoManager();

    UserInfoModel _dataInfo;
    std::string persistDataPath;
};

}  // namespace QVBaseCore
