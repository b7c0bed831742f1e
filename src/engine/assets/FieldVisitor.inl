#pragma once

#include "engine/scene/GameObject.h"

namespace eng {

template <class T>
RefSlot FieldVisitor::MakeSlot(Ref<T>& ref) {
    RefSlot slot;
    slot.get = [&ref]() -> GameObject* {
        T* t = ref.Get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return t;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return &t->gameObject();
        } else {
            return t->gameObject();
        }
    };
    slot.set = [&ref](GameObject* go) -> bool {
        if (!go) {
            ref.Reset();
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            ref.Reset(go);
        } else if constexpr (std::is_same_v<T, Transform>) {
            ref.Reset(&go->transform());
        } else {
            T* c = go->GetComponent<T>();
            ref.Reset(c);
            return c != nullptr;
        }
        return true;
    };
    return slot;
}

}  // namespace eng
