#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QVBaseCore {

// The player's progress record, as the save file holds it.
struct UserInfoModel {
    int32_t currentLevel = 1;
    int32_t totalScore = 0;
    std::string currentVersion;
    int32_t bestScore = 0;
    int32_t mRank = 20000;

    // Compact JSON, keys in field order, no whitespace:
    // {"currentLevel":1,"totalScore":0,"currentVersion":"..","bestScore":0,"mRank":20000}
    std::string ToJson() const;

    // Reads a JSON object by key: any order, unknown keys ignored, a missing key keeps the
    // value of a new record; a UTF-8 byte-order mark is skipped. Throws std::runtime_error
    // for text that isn't a JSON object (a NUL byte anywhere included), or a field of the
    // wrong type (an integer field must hold a whole number within 32 bits, written with or
    // without a decimal point; currentVersion a string). A key of the record given more than
    // once is read from its last occurrence and, when `warnings` is given, named there; so is
    // a currentLevel below 1, read as 1.
    static UserInfoModel FromJson(std::string_view text,
                                  std::vector<std::string>* warnings = nullptr);

    bool operator==(const UserInfoModel&) const = default;
};

}  // namespace QVBaseCore
