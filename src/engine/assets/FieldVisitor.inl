#pragma once

#include "engine/assets/Resources.h"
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

template <class A>
requires std::is_base_of_v<Asset, A>
void FieldVisitor::Field(const char* name, std::shared_ptr<A>& asset) {
    AssetSlot slot;
    slot.getPaths = [&asset] {
        return asset ? std::vector<std::string>{asset->path()} : std::vector<std::string>{};
    };
    slot.setPaths = [&asset](const std::vector<std::string>& paths) {
        std::vector<std::string> missing;
        asset = paths.empty() ? nullptr : Resources::Load<A>(paths.front());
        if (!paths.empty() && !asset) missing.push_back(paths.front());
        return missing;
    };
    AssetField(name, std::move(slot));
}

template <class A>
requires std::is_base_of_v<Asset, A>
void FieldVisitor::Field(const char* name, std::vector<std::shared_ptr<A>>& assets) {
    AssetSlot slot;
    slot.list = true;
    slot.getPaths = [&assets] {
        std::vector<std::string> paths;
        for (auto& a : assets)
            if (a) paths.push_back(a->path());
        return paths;
    };
    slot.setPaths = [&assets](const std::vector<std::string>& paths) {
        std::vector<std::string> missing;
        assets.clear();
        for (auto& p : paths) {
            if (auto a = Resources::Load<A>(p)) {
                assets.push_back(std::move(a));
            } else {
                missing.push_back(p);
            }
        }
        return missing;
    };
    AssetField(name, std::move(slot));
}

}  // namespace eng
