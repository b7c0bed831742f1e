#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace eng {

Input* Input::Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSystem<Input>() : nullptr;
}

int Input::AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
}

void Input::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Input::FrameStart() {
    std::vector<PointerEvent> events;
    events.swap(queued_);
    wentDown_ = false;
    for (const PointerEvent& e : events) {
        if (e.type == PointerEvent::Type::Down) wentDown_ = true;
        down_ = e.type != PointerEvent::Type::Up;
        x_ = e.x;
        y_ = e.y;
        const auto listeners = listeners_;  // a listener may add or remove listeners
        for (const auto& [id, fn] : listeners) {
            try {
                fn(e);
            } catch (const std::exception& ex) {
                Log::Error(std::string("pointer listener failed: ") + ex.what());
            }
        }
    }
}

}  // namespace eng
