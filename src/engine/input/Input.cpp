/*
 * Holds pointer, key and pad events until a frame starts, then gives them out one by one in push
 * order. The held state, axis values and pointer position are updated before the listeners run, so
 * a listener that asks KeyHeld or PadAxis already sees the event it is handling. Pointer events
 * pass the captures first, and two flags kept across frames remember who owns the current press.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"

namespace eng {

Input* Input::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<Input>() : nullptr;
}

int Input::AddListener(Listener listener) {
    // One counter numbers all four lists, so an id is never shared between a listener and a
    // capture, and RemoveListener can search every list with it.
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

int Input::AddKeyListener(KeyListener listener) {
    keyListeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

int Input::AddPadListener(PadListener listener) {
    padListeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

int Input::AddCapture(Capture capture) {
    captures_.emplace_back(nextId_, std::move(capture));
    return nextId_++;
}

void Input::RemoveListener(int id) {
    std::erase_if(captures_, [id](const auto& l) { return l.first == id; });
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(keyListeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(padListeners_, [id](const auto& l) { return l.first == id; });
}

namespace {
// Calls each listener of a copy of the list (a listener may add or remove listeners).
template <class List, class E>
void Deliver(const List& list, const E& e, const char* what) {
    // The copy also means that a listener removed during an event still receives that event.
    const List listeners = list;
    for (const auto& [id, fn] : listeners) {
        try {
            fn(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string(what) + " listener failed: " + ex.what());
        }
    }
}
}  // namespace

void Input::FrameStart() {
    std::vector<Event> events;
    // Emptying the queue first makes events pushed by a listener wait for the next frame instead
    // of changing the list being walked.
    events.swap(queued_);
    wentDown_ = false;
    for (const Event& event : events) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            // Desktop repeats arrive as further Downs and must not add the key twice. A whole
            // Press reaches the listeners without ever counting as held.
            if (key->type == KeyEvent::Type::Down && !KeyHeld(key->key)) held_.push_back(key->key);
            if (key->type == KeyEvent::Type::Up) std::erase(held_, key->key);
            Deliver(keyListeners_, *key, "key");
            continue;
        }
        if (const auto* pad = std::get_if<PadEvent>(&event)) {
            Track(*pad);
            Deliver(padListeners_, *pad, "pad");
            continue;
        }
        const PointerEvent& e = std::get<PointerEvent>(event);
        if (e.type == PointerEvent::Type::Down) wentDown_ = true;
        down_ = e.type != PointerEvent::Type::Up;
        x_ = e.x;
        y_ = e.y;
        const bool taken = Captured(e);
        bool deliver = !taken && !capturedPress_;
        switch (e.type) {
            case PointerEvent::Type::Down:
                capturedPress_ = taken;
                // A new press is judged by its own capture result alone, whatever the previous
                // press left in capturedPress_.
                deliver = !taken;
                break;
            case PointerEvent::Type::Move:
                break;
            case PointerEvent::Type::Up:
                // If the listeners got the Down, they get this Up even when a capture takes it. If
                // a capture took the Down and has since let go, capturedPress_ still holds the Up
                // back.
                deliver = listenersPressed_ || deliver;
                capturedPress_ = false;
                break;
        }
        if (!deliver) continue;
        if (e.type != PointerEvent::Type::Move)
            listenersPressed_ = e.type == PointerEvent::Type::Down;
        Deliver(listeners_, e, "pointer");
    }
}

bool Input::KeyHeld(const std::string& key) const {
    return std::find(held_.begin(), held_.end(), key) != held_.end();
}

bool Input::PadHeld(const std::string& button) const {
    return std::find(padHeld_.begin(), padHeld_.end(), button) != padHeld_.end();
}

float Input::PadAxis(const std::string& axis) const {
    for (const auto& [name, value] : axes_)
        if (name == axis) return value;
    return 0;
}

void Input::Track(const PadEvent& e) {
    if (e.type == PadEvent::Type::Down && !PadHeld(e.name)) padHeld_.push_back(e.name);
    if (e.type == PadEvent::Type::Up) std::erase(padHeld_, e.name);
    if (e.type != PadEvent::Type::Axis) return;
    for (auto& [name, value] : axes_)
        if (name == e.name) {
            value = e.value;
            return;
        }
    axes_.emplace_back(e.name, e.value);
}

bool Input::Captured(const PointerEvent& e) {
    // A copy: a capture may add or remove captures.
    const auto captures = captures_;
    for (const auto& [id, fn] : captures) {
        try {
            // A capture that throws counts as not taking the event, and the next one is asked.
            if (fn(e)) return true;
        } catch (const std::exception& ex) {
            Log::Error(std::string("pointer capture failed: ") + ex.what());
        }
    }
    return false;
}

}  // namespace eng
