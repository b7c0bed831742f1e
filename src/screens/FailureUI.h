#pragma once

#include <string>

#include "engine/core/Object.h"
#include "ui/UIBase.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace QVBaseCore {

// The screen of a lost level (modal, dimmed behind). Its one button plays the same level
// again, after an interstitial advertisement from level 2 on when the ad service allows one.
class FailureUI : public UIBase {
  public:
    eng::Ref<eng::Button> mAgain;
    // Our own addition: the count reached against the one a star needs ("42 / 50").
    eng::Ref<eng::Text> mScoreText;

    // The score line for `score` balls counted against `needed`.
    static std::string ScoreLine(int score, int needed);

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    void OnAgainButtonEvent();

    BC_COMPONENT(FailureUI)
    // Authored: "mAgain", "mScoreText".
    void Reflect(eng::FieldVisitor& v) override;
};

}  // namespace QVBaseCore
