#pragma once

#include <any>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIType.h"

namespace QVBaseCore {

// The base of every screen. It keeps the static list of open screens (`UIQueues`, the last
// is the topmost), slides the screen's direct child "content" in from below on every opening
// and out again on `Close`, and defines the four operations screens override. Overrides run
// the base part first.
class UIBase : public eng::Component {
  public:
    BC_COMPONENT(UIBase)
    // The slide-in tween of the last opening.
    eng::TweenPtr tweener;
    // The open screens in the order they were last opened.
    static inline std::vector<UIBase*> UIQueues;
    // The direct child "content" (a RectTransform), the panel that slides; may be empty.
    eng::Ref<eng::RectTransform> _contenView;
    UIType mType = UIType::Hud3DTextUI;

    // Slide time in and out (seconds, linear).
    static constexpr float kSlideTime = 0.2f;

    ~UIBase() override;

    // With true when the screen becomes the topmost open one, with false when another opens
    // above it or it closes. The base does nothing.
    virtual void OnShow(bool show);
    // Each time the screen opens: records the type, moves the screen to the end of
    // `UIQueues`, finds "content" and slides it in from (0, -canvas height) to (0, 0).
    virtual void OnOpen(UIType type, std::any userdata);
    // When the screen is closed: removes it from `UIQueues`.
    virtual void OnClose();
    // The screen's own request to close: slides "content" out, then closes through the
    // manager; without "content" it closes at once. From the request on, none of its buttons
    // can be pressed (a press on the sliding screen goes nowhere) until it opens again.
    virtual void Close();
    // Between a Close request and the screen's next opening.
    bool IsClosing() const { return closingRequested_; }

    // Moves `ui` to the end of `UIQueues` (OnShow false on the previous last, true on it).
    static void AddQueue(UIBase* ui);
    // Removes `ui` (OnShow false on it, true on the new last).
    static void RemoveQueue(UIBase* ui);

    void OnDestroy() override;

  private:
    void SetInteractable(bool interactable);

    eng::TweenPtr closing_;  // the slide-out under way
    bool closingRequested_ = false;
};

}  // namespace QVBaseCore
