#pragma once

#include <vector>

#include "core/EventsObject.h"
#include "engine/core/Object.h"
#include "ui/IStarShow.h"
#include "ui/UIBase.h"

namespace eng {
class GameObject;
class Image;
class Transform;
}  // namespace eng

namespace QVBaseCore {

// The star show (UIType ShowStarUI), open through the bottom phase: keeps the running score
// from "OnBallThrowEvent", keeps its star bar over the bottom cup's star anchor every frame (once
// the camera has moved), plays the success effect when every ball is counted, and on
// "OnBottomAllBallCollected" hands over after 0.5 s of game time: to the rank screen with the score
// when it reached the one-star threshold (clearing the floating labels at once), else to the
// failure screen. It listens from its first start for the rest of the run, also while closed.
class ShowStarUI : public UIBase, public IStarShow {
  public:
    eng::Ref<eng::Transform> mStars;
    // Not used by the screen: the bar keeps its own list.
    std::vector<eng::Ref<eng::Image>> mFillImags;
    eng::Ref<eng::GameObject> mSuccessEffect;
    int _currentScore = 0;

    static constexpr float kHandOverDelay = 0.5f;
    static constexpr int kSuccessEffectOrder = 3000;

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;
    // Shows and restarts the success effect above every screen and star effect, when the count
    // has reached the first star: a level that ends below it is lost, and confetti before the
    // failure screen read as a win.
    void PlayEffect() override;
    // The bottom view's count: the bottom check asks for the effect before it posts the last
    // ball's count, so _currentScore is one behind then. _currentScore without a bottom view.
    int CountedScore() const;
    void OnBallThrows(const EventPayload& payload);
    void OnBallThrowsEnd(const EventPayload& payload);

    BC_COMPONENT(ShowStarUI)
    // Authored: "mStars", "mFillImags", "mSuccessEffect".
    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void HandOver(UIType next, std::any userdata);
};

}  // namespace QVBaseCore
