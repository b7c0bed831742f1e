#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/EnumExtentions.h"

// The screens. The template of each is "Prefabs/UI/" + its name; its drawing order is its
// value x 100; its display text "true" marks a modal screen that gets the dimming mask.
enum class UIType : int32_t {
    Hud3DTextUI = 0,
    ShowStarUI = 1,
    MainUI = 2,
    RankUI = 3,
    FailureUI = 4,
    SettingUI = 5,
    NoticeUI = 6,
};

namespace QVBaseCore {

template <>
const std::vector<EnumMember<UIType>>& EnumInfo<UIType>::Members();

// Every UIType value, ascending.
const std::vector<UIType>& AllUITypes();
// The value's name ("MainUI"); empty for a value that is no member.
inline std::string UITypeName(UIType t) {
    return EnumExtentions::Name(t);
}

}  // namespace QVBaseCore
