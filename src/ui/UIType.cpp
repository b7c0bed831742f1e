#include "ui/UIType.h"

namespace QVBaseCore {

namespace {

std::vector<std::shared_ptr<EnumAttribute>> Modal(bool modal) {
    return {std::make_shared<EnumDisplayAttribute>(modal ? "true" : "false")};
}

}  // namespace

template <>
const std::vector<EnumMember<UIType>>& EnumInfo<UIType>::Members() {
    static const std::vector<EnumMember<UIType>> members = {
        {UIType::Hud3DTextUI, "Hud3DTextUI", Modal(false)},
        {UIType::ShowStarUI, "ShowStarUI", Modal(false)},
        {UIType::MainUI, "MainUI", Modal(false)},
        {UIType::RankUI, "RankUI", Modal(false)},
        {UIType::FailureUI, "FailureUI", Modal(true)},
        {UIType::SettingUI, "SettingUI", Modal(true)},
        {UIType::NoticeUI, "NoticeUI", Modal(false)},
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
