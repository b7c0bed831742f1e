#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/EnumExtentions.h"

// The screens, each stated once: X(name, value, modal). The name is the enum member, the
// screen's component class (whose file registers it with BC_SCREEN, screens/ScreenRegistration.h)
// and its template "Prefabs/UI/" + name; the drawing order is the value x 100; a modal screen
// (display text "true") gets the dimming mask.
#define BC_UI_TYPES(X)       \
    X(Hud3DTextUI, 0, false) \
    X(ShowStarUI, 1, false)  \
    X(MainUI, 2, false)      \
    X(RankUI, 3, false)      \
    X(FailureUI, 4, true)    \
    X(SettingUI, 5, true)    \
    X(NoticeUI, 6, false)

enum class UIType : int32_t {
#define BC_UI_TYPE_MEMBER(name, value, modal) name = value,
    BC_UI_TYPES(BC_UI_TYPE_MEMBER)
#undef BC_UI_TYPE_MEMBER
};

namespace QVBaseCore {

template <>
const std::vector<EnumMember<UIType>>& EnumInfo<UIType>::Members();

// Folder of the screen templates; a screen's template is this folder + its name.
inline constexpr const char* kUITemplateFolder = "Prefabs/UI/";

// Every UIType value, ascending.
const std::vector<UIType>& AllUITypes();
// The value's name ("MainUI"); empty for a value that is no member.
inline std::string UITypeName(UIType t) {
    return EnumExtentions::Name(t);
}

}  // namespace QVBaseCore
