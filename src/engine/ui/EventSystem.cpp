/*
 * Turns raw pointer events into calls on UI handlers, following one press at a time from down to
 * up. A down event ray casts, then fixes which objects own the press and the drag; moves and the
 * release go to those owners, whatever lies under the pointer by then. A press that hits nothing
 * is routed whole to the miss listener. Handlers may destroy or hide objects, so owners are kept
 * as Refs and read again after handlers run, and Sync copies them into the event data that
 * handlers see.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"

namespace eng {

namespace {

// Every active, enabled component of `object` that implements H gets the event; true when
// at least one did.
template <class H, class Fn>
bool Execute(GameObject* object, Fn&& call) {
    if (!object || !object->IsAlive() || !object->activeInHierarchy()) return false;
    bool any = false;
    const auto& components = object->components();
    // Walks by index and reads the size again each time, so a handler may add components to its
    // object during the loop. Each component's enabled state is tested just before its call, so an
    // earlier handler can switch off a later one.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        auto* h = dynamic_cast<H*>(c);
        if (!h || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error("ui event on " + object->name() + ": " + e.what());
        }
    }
    return any;
}

template <class H>
bool Handles(const GameObject* object) {
    for (auto& c : object->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The first object from `hit` up its ancestors that handles H.
template <class H>
GameObject* HandlerOf(GameObject* hit) {
    for (GameObject* at = hit; at; at = at->parent())
        if (Handles<H>(at)) return at;
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(Input& input) {
    // The token, not `this`: the engine may destroy the input after this system.
    input.AddListener([this, alive = alive_](const PointerEvent& e) {
        if (*alive) Process(e);
    });
}

// The listener stays registered with the input. It holds its own share of the flag, reads false
// from now on and drops the event.
EventSystem::~EventSystem() {
    *alive_ = false;
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

// Input pixels are those of the application's default window size.
static Vec3 InputSize() {
    return {static_cast<float>(Application::identity().width),
            static_cast<float>(Application::identity().height)};
}

// Moves the origin to the centre and flips y. With a 540 x 960 input, (135, 240) gives (0.25 -
// 0.5) * 1080 = -270 and (0.5 - 0.25) * 1920 = 480.
Vec3 EventSystem::ScreenToCanvas(Vec3 s) {
    const Vec3 size = InputSize();
    return {(s.x / size.x - 0.5f) * Canvas::kReferenceWidth,
            (0.5f - s.y / size.y) * Canvas::kReferenceHeight};
}

Vec3 EventSystem::CanvasToScreen(Vec3 c) {
    const Vec3 size = InputSize();
    return {(c.x / Canvas::kReferenceWidth + 0.5f) * size.x,
            (0.5f - c.y / Canvas::kReferenceHeight) * size.y};
}

void EventSystem::RaycastAll(Vec3 screen, std::vector<RaycastResult>& out) const {
    out.clear();
    const Vec3 canvas = ScreenToCanvas(screen);
    // A copy: nothing may enable a ray caster mid-cast, but stay safe if it does.
    const std::vector<GraphicRaycaster*> casters = GraphicRaycaster::Enabled();
    for (GraphicRaycaster* r : casters) r->Raycast(canvas, out);
    // Topmost first: the higher sorting order wins, and depth decides only within one order. Hits
    // (order 0, depth 9), (1, 2) and (1, 5) come out as (1, 5), (1, 2), (0, 9).
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
}

bool EventSystem::IsPointerOverUI(Vec3 screen) const {
    std::vector<RaycastResult> hits;
    RaycastAll(screen, hits);
    return !hits.empty();
}

GameObject* EventSystem::TopHit(Vec3 screen) {
    RaycastAll(screen, hits_);
    return hits_.empty() ? nullptr : hits_.front().gameObject;
}

GameObject* EventSystem::MoveTo(Vec3 pos) {
    // Taken before the position is overwritten: from (100, 200) to (103, 196) the delta is (3,
    // -4).
    data_.delta = pos - data_.position;
    data_.position = pos;
    data_.pointerCurrentRaycast = TopHit(pos);
    return data_.pointerCurrentRaycast;
}

// Refreshes the plain pointers in data_ from the Refs. Call it after changing a Ref and before
// running handlers, or they see the previous owners.
void EventSystem::Sync() {
    data_.pointerPress = press_.Get();
    data_.pointerDrag = drag_.Get();
    data_.pointerEnter = enter_.Get();
}

void EventSystem::SetEnter(GameObject* now) {
    GameObject* was = enter_.Get();
    if (was == now) return;
    // Exit every object from the old one up to (not including) the first shared ancestor,
    // enter every object from the new one likewise.
    auto shared = [](GameObject* a, GameObject* b) -> GameObject* {
        for (GameObject* x = a; x; x = x->parent())
            if (b && (x == b || b->IsDescendantOf(x))) return x;
        return nullptr;
    };
    // For siblings A and B under a panel, going from A to B exits A and enters B, while the panel
    // hears nothing. Going from A to null finds no shared ancestor, so A and all its ancestors are
    // exited.
    GameObject* common = shared(was, now);
    // Updated before any handler runs, so exit handlers already see the new element in
    // pointerEnter.
    enter_.Reset(now);
    Sync();
    for (GameObject* at = was; at && at != common; at = at->parent())
        Execute<IPointerExitHandler>(at, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    for (GameObject* at = now; at && at != common; at = at->parent())
        Execute<IPointerEnterHandler>(at,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

// The real clock presses and clicks are timed by (0 with no engine).
static double RealNow() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->time().realTime : 0;
}

void EventSystem::Process(const PointerEvent& e) {
    switch (e.type) {
        case PointerEvent::Type::Down:
            PointerDown(e);
            break;
        case PointerEvent::Type::Move:
            PointerMove(e);
            break;
        case PointerEvent::Type::Up:
            PointerUp(e);
            break;
    }
}

bool EventSystem::ContinuesClick(Vec3 pos, double now) const {
    const Vec3 fromClick = pos - clickedPos_;
    // Unchecked, because a clicked element that has since been destroyed must still claim the next
    // press. The time runs from the release that clicked, the distance from where that click was
    // pressed.
    return clicked_.GetUnchecked() && now - clickedAt_ < kMultiClickSeconds &&
           std::hypot(fromClick.x, fromClick.y) < dragThreshold;
}

void EventSystem::PointerDown(const PointerEvent& e) {
    // A second down without a release first ends the running press at the new position, so its
    // owner still gets its up event.
    if (pressed_) Process({PointerEvent::Type::Up, e.x, e.y});
    pressed_ = true;
    const Vec3 pos{e.x, e.y};
    const double now = RealNow();
    GameObject* lastPress = press_.GetUnchecked();
    data_.position = data_.pressPosition = pos;
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    GameObject* hit = TopHit(pos);
    data_.pointerCurrentRaycast = hit;
    press_.Reset();
    drag_.Reset();
    // The last test matters when the clicked object is destroyed: both sides of the comparison
    // could then be null and look equal. On this path press_ and drag_ stay empty and missPress_
    // is false, so neither a handler nor the miss listener receives the press.
    if (ContinuesClick(pos, now) &&
        (!hit || HandlerOf<IPointerClickHandler>(hit) != clicked_.Get() || !clicked_.Get())) {
        // The element clicked is gone from under the pointer: the press goes nowhere.
        missPress_ = false;
        SetEnter(nullptr);
        Sync();
        return;
    }
    if (!hit) {
        // Remembered for the whole press: its moves and release go to the miss listener even if
        // the pointer later slides over an element.
        missPress_ = true;
        SetEnter(nullptr);
        if (miss_) miss_(e);
        return;
    }
    missPress_ = false;
    SetEnter(hit);
    // The press goes to the first object up from the hit that takes presses, else to the one
    // that takes the click.
    GameObject* pressed = HandlerOf<IPointerDownHandler>(hit);
    if (!pressed) pressed = HandlerOf<IPointerClickHandler>(hit);
    const bool again =
        pressed && pressed == lastPress && now - data_.clickTime < kMultiClickSeconds;
    data_.clickCount = again ? data_.clickCount + 1 : 1;
    data_.clickTime = now;
    press_.Reset(pressed);
    // Looked up separately from the press, so the two owners can differ, such as a button inside a
    // draggable list.
    drag_.Reset(HandlerOf<IDragHandler>(hit));
    Sync();
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::PointerMove(const PointerEvent& e) {
    // Movement without a press is ignored, so enter and exit events happen only around presses.
    if (!pressed_) return;
    if (missPress_) {
        if (miss_) miss_(e);
        return;
    }
    const Vec3 pos{e.x, e.y};
    SetEnter(MoveTo(pos));
    GameObject* drag = drag_.Get();
    if (drag && !data_.dragging) {
        const Vec3 d = pos - data_.pressPosition;
        // Measured from the press position, not from the last move. At a threshold of 8, an offset
        // of (5, 6) is about 7.8 and waits; (6, 6) is about 8.5 and begins the drag.
        if (std::hypot(d.x, d.y) >= dragThreshold) BeginDrag(*drag);
    }
    // Read again because OnBeginDrag may have destroyed the object. Otherwise the move that began
    // the drag also delivers the first OnDrag.
    if (data_.dragging && (drag = drag_.Get())) {
        Sync();
        Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
    }
}

void EventSystem::BeginDrag(GameObject& drag) {
    data_.dragging = true;
    data_.eligibleForClick = false;
    Sync();
    Execute<IBeginDragHandler>(&drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    // A press taken by another object than the drag ends there: it will not click.
    if (GameObject* p = press_.Get(); p && p != &drag) {
        Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // Cleared so that the release does not send this object a second up event.
        press_.Reset();
    }
}

void EventSystem::PointerUp(const PointerEvent& e) {
    if (!pressed_) return;
    pressed_ = false;
    if (missPress_) {
        missPress_ = false;
        if (miss_) miss_(e);
        return;
    }
    GameObject* hit = MoveTo({e.x, e.y});
    Sync();
    GameObject* pressed = press_.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the release to lead up to the same object that took the press, so pressing one
    // child of a button and releasing over another still clicks. An object that takes presses but
    // not clicks gets none, nor does a click handler above it. press_ is read again since
    // OnPointerUp may have destroyed the object.
    if (pressed && data_.eligibleForClick && hit &&
        press_.Get() == HandlerOf<IPointerClickHandler>(hit)) {
        // Recorded before the handler runs, because the handler may close the screen and destroy
        // the object.
        clicked_.Reset(pressed);
        clickedAt_ = RealNow();
        clickedPos_ = data_.pressPosition;
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    // Runs after the up event, so an object that owns both press and drag gets OnPointerUp first,
    // then OnEndDrag.
    if (GameObject* drag = drag_.Get(); drag && data_.dragging) {
        Sync();
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    press_.Reset();
    drag_.Reset();
    data_.dragging = false;
    // A lifted touch leaves whatever it was over.
    SetEnter(nullptr);
}

}  // namespace eng
