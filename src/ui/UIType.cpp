/*
 * Expands BC_UI_TYPES into the run-time table of values, names and modal texts, and derives from
 * it the list UIManager builds its records from.
 */
#include "ui/UIType.h"

namespace QVBaseCore {

namespace {

// UIManager::UpdateBlackMask looks for "true" in this text to pick modal screens.
std::vector<std::shared_ptr<EnumAttribute>> Modal(bool modal) {
    return {std::make_shared<EnumDisplayAttribute>(modal ? "true" : "false")};
}

}  // namespace

template <>
const std::vector<EnumMember<UIType>>& EnumInfo<UIType>::Members() {
    static const std::vector<EnumMember<UIType>> members = {
#define BC_UI_TYPE_INFO(name, value, modal) {UIType::name, #name, Modal(modal)},
        BC_UI_TYPES(BC_UI_TYPE_INFO)
#undef BC_UI_TYPE_INFO
    };
    return members;
}

const std::vector<UIType>& AllUITypes() {
    static const std::vector<UIType> all = [] {
        std::vector<UIType> v;
        for (const auto& m : EnumInfo<UIType>::Members()) v.push_back(m.value);
        return v;
    }();
    return all;
}

}  // namespace QVBaseCore
