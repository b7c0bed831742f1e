#pragma once

// The save file as the game reads it at start, from bytes the fuzzer chose: whatever they are,
// the game must get a usable record, write back what it read, and finish a level safely.

#include <cstring>

#include "data/UserInfoManager.h"
#include "fuzz/FuzzSupport.h"

namespace bcfuzz {

inline void ReadSaveFile(const std::string& fileBytes, const uint8_t* data, size_t size) {
    static DataDir dir;
    dir.Reset("Userinfo.txt", fileBytes);
    auto& manager = QVBaseCore::UserInfoManager::instance();
    manager.InitUserInterface();
    if (!manager.isInit) std::abort();
    const QVBaseCore::UserInfoModel& read = manager.Model();
    if (QVBaseCore::UserInfoModel::FromJson(read.ToJson()) != read) std::abort();
    // A level finished with a score taken from the input, extreme values included.
    int score = 0;
    std::memcpy(&score, data, std::min(size, sizeof score));
    manager.SetScore(score);
    manager.NextLevel();
}

}  // namespace bcfuzz
