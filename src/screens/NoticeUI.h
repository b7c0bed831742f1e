#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"
#include "ui/INoticeBoard.h"
#include "ui/UIBase.h"

namespace QVBaseCore {

// Short rising notices (toasts). Queued ones are shown one at a time in the centre, at most
// one every 0.5 s of real time (so also while the game's time stands still); a direct
// repetition of the last queued text is dropped; each rises from y -100 to 100. Positioned ones
// ("-1" at a gate) show at once at their position, any number together, and rise by 100. A
// notice rises over 1.2 s, fading out after 0.5 s, and then removes itself.
//
// A positioned count ("-1") shown again at the same place while the last one there is still
// young joins it: that notice shows the sum ("-3") and starts its rise anew, so a stream of
// balls taken by one gate reads as one rising count instead of a pile of pills.
class NoticeUI : public UIBase, public INoticeBoard {
  public:
    // Hidden templates with a child "Image/Text"; copies are made beside them.
    eng::Ref<eng::RectTransform> ui_TipPrefab;
    eng::Ref<eng::RectTransform> ui_DecreasePerfab;
    std::deque<std::string> tips;
    // Real seconds until the queue is served again.
    float duration = 0;

    static constexpr float kInterval = 0.5f;
    static constexpr float kRise = 100;
    static constexpr float kRiseTime = 1.2f;
    static constexpr float kFadeDelay = 0.5f;
    static constexpr float kFadeTime = 0.7f;
    // A queued notice rises from here to there; a positioned one by kRise from its position.
    static constexpr float kQueuedStartY = -100;
    static constexpr float kQueuedEndY = 100;
    // A count joins the last one within this distance (canvas units) and age (seconds).
    static constexpr float kJoinDistance = 40;
    static constexpr float kJoinSeconds = 0.5f;

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;

    // Queues a notice, unless it repeats the last queued one.
    void addTip(const std::string& text) override;
    void ShowNotice(const std::string& text) { addTip(text); }
    // Shows a notice at once at `position` (local to the templates' parent).
    void showPosTip(const std::string& text, eng::Vec3 position) override;
    void ShowNoti(const std::string& text, eng::Vec3 position) { showPosTip(text, position); }

    BC_COMPONENT(NoticeUI)
    // Authored: "ui_TipPrefab", "ui_DecreasePerfab", "duration".
    void Reflect(eng::FieldVisitor& v) override;
    void Update() override;

  private:
    // A positioned count under way.
    struct Count {
        eng::Ref<eng::GameObject> notice;
        eng::Vec3 from;
        int total = 0;
        eng::TweenPtr rise, fade;
        float alpha = 1;
    };
    std::vector<Count> _counts;

    // Shows the oldest queued notice, if any.
    void showTip();
    // Shows a copy of `prototype` with `text` rising from `from` to y `toY`; the copy, or null.
    eng::GameObject* Rise(eng::RectTransform& prototype, const std::string& text, eng::Vec3 from,
                          float toY, eng::TweenPtr* rise = nullptr, eng::TweenPtr* fade = nullptr);
    // Joins `value` to a young count at `position`; false when there is none.
    bool JoinCount(int value, eng::Vec3 position);
};

}  // namespace QVBaseCore
