#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Input;

// Delivers the input's pointer events to UI elements: down, up, click, enter, exit, begin
// drag, drag and end drag, each to the topmost element under the pointer (highest canvas
// layer, then drawn last) and from there up its ancestors to the first that handles it (see
// EventHandlers.h). Mouse, touch, input scripts and automatic play all push pointer events
// into Input, so they all reach the UI the same way.
//
// A press whose pointer hits no UI target goes, with its moves and its release, to the miss
// listener instead (when one is set): the world below the screens.
//
// A press belongs to where it began, and the presses of a multi-click to where the first
// began: a press within kMultiClickSeconds of a click, near where that click was, goes to the
// clicked element or to nothing. So the second click of a double click on a button that
// closed its screen never reaches what the screen covered.
//
//   auto& ui = engine.AddSystem<eng::EventSystem>(input);
class EventSystem final : public EngineSystem {
  public:
    // The input's pixel space: the default window's size, over the portrait field.
    static constexpr float kScreenWidth = 540;
    static constexpr float kScreenHeight = 960;

    // Movement, in input pixels from the press position, before a press becomes a drag.
    float dragThreshold = 8;
    // Real seconds within which a press after a click at the same place continues it.
    static constexpr double kMultiClickSeconds = 0.3;

    explicit EventSystem(Input& input);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current engine's event system, or null.
    static EventSystem* current();

    // Input pixels (540 x 960, y down) to root canvas units (1080 x 1920 centred, y up), and
    // back.
    static Vec3 ScreenToCanvas(Vec3 screen);
    static Vec3 CanvasToScreen(Vec3 canvas);

    // Every UI element hit at `screen` (input pixels), topmost first.
    void RaycastAll(Vec3 screen, std::vector<RaycastResult>& out) const;
    // True when some UI element is hit at `screen`.
    bool IsPointerOverUI(Vec3 screen) const;

    // Handles one pointer event now (the input's listener calls it).
    void Process(const PointerEvent& e);

    void SetMissListener(std::function<void(const PointerEvent&)> fn) { miss_ = std::move(fn); }

    // The state of the current (or last) press.
    const PointerEventData& pointer() const { return data_; }

  private:
    void PointerDown(const PointerEvent& e);
    void PointerMove(const PointerEvent& e);
    void PointerUp(const PointerEvent& e);
    // The press moved past the drag threshold: the drag begins on `drag`.
    void BeginDrag(GameObject& drag);
    // True when a press at `pos` now continues the last click (see the class comment).
    bool ContinuesClick(Vec3 pos, double now) const;
    GameObject* TopHit(Vec3 screen);
    // The pointer is now at `pos` (delta, position, what is under it); returns the hit.
    GameObject* MoveTo(Vec3 pos);
    void SetEnter(GameObject* now);
    void Sync();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    PointerEventData data_;
    Ref<GameObject> press_, drag_, enter_;
    bool pressed_ = false;
    bool missPress_ = false;  // the current press hit no UI target
    // The last click: what took it (even once destroyed or hidden), when and where.
    Ref<GameObject> clicked_;
    double clickedAt_ = -1;
    Vec3 clickedPos_;
    std::function<void(const PointerEvent&)> miss_;
    std::vector<RaycastResult> hits_;
};

}  // namespace eng
