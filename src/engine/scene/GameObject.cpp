/*
 * Maintains the scene tree: ownership of an object moves as a unique_ptr between its parent's
 * children_ and the engine's root list, and LinkParent keeps the back pointers in step. Whether an
 * object is active under all its ancestors is cached in activeInHierarchy_, and
 * UpdateActiveInHierarchy pushes each change down the tree and on to the components. Destroy runs
 * the hooks and marks the subtree dead while it is still in place, then unlinks it and hands it to
 * the engine to free later. Hooks can add children or components during these walks, so the loops
 * go by index.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Defined here because the header only declares Component, and destroying components_ needs the
// full type.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    if (parent) {
        raw->LinkParent(parent);
        // A plain copy is enough, as the new object has no components or children to notify. Under
        // an inactive parent it starts inactive although its own flag is true.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(obj));
    } else {
        Engine::Current().AddRoot(std::move(obj));
    }
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    // destroying_ stops a hook that destroys its own object, or an ancestor already being
    // destroyed, from starting over.
    if (!object || !object->IsAlive() || object->destroying_) return;
    object->DestroyNow();
    // Detached only after the hooks, so OnDisable and OnDestroy still see the object under its
    // parent.
    std::unique_ptr<GameObject> owned =
        object->parent_ ? object->parent_->Detach(object) : Engine::Current().TakeRoot(object);
    object->LinkParent(nullptr);
    if (owned) Engine::Current().Bury(std::move(owned));
}

void GameObject::DestroyNow() {
    // Set before the disabling pass, which reads it; a hook that calls SetActive(true) can't
    // switch the object back on.
    destroying_ = true;
    // Disable the whole subtree first, so every OnDisable runs before any OnDestroy.
    if (activeInHierarchy_) UpdateActiveInHierarchy(false);
    // Children go before this object's own components, so OnDestroy runs from the leaves up.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->destroying_) children_[i]->DestroyNow();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        c->destroyed_ = true;
        c->StopAllRoutines();
        // OnDestroy is skipped for a component whose awoken_ was never set. The component is
        // marked dead after the hook, so it still counts as alive inside it.
        if (c->awoken_) c->CallHook(&Component::OnDestroy, "OnDestroy");
        c->MarkDead();
    }
    MarkDead();
}

// Gives up ownership but leaves the child's parent_ as it was; the caller must follow with
// LinkParent.
std::unique_ptr<GameObject> GameObject::Detach(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    return owned;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Under an inactive parent only the object's own
    // flag changes, and takes effect once the parent is activated.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroying_;
    // Children depend on this object only through this value, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!now) c->StopAllRoutines();
        c->RefreshActive();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(now);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Moving an object under itself or one of its descendants would make a cycle cut off from the
    // scene, so it is refused silently.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(this))) return;
    // Read before relinking, since world values are worked out through the current parent.
    const Vec3 pos = transform_.position();
    const Vec3 euler = transform_.eulerAngles();
    const Vec3 scale = transform_.lossyScale();

    std::unique_ptr<GameObject> owned =
        parent_ ? parent_->Detach(this) : Engine::Current().TakeRoot(this);
    if (!owned) return;
    LinkParent(parent);
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        Engine::Current().AddRoot(std::move(owned));
    }
    if (worldPositionStays) {
        transform_.SetPosition(pos);
        transform_.SetEulerAngles(euler);
        const Vec3 ps = parent ? parent->transform_.lossyScale() : Vec3::One();
        // The local scale is world scale over parent scale: 2 under a parent of 4 gives 0.5. On an
        // axis where the parent's scale is 0, the world value is used as it is.
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    // Comes last, so hooks fired by the change find the object in its new place.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
    if (it == siblings.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index is the final position: in [A, B, C], moving A to 1
    // gives [B, A, C], and 5 becomes 2.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts and "." stay on the same object, so "a//b/" equals "a/b" and an empty path
        // returns this object.
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        // The first living child of that name wins and there is no backtracking: if the rest of
        // the path exists only under a later namesake, the result is null.
        for (auto& c : at->children_)
            if (c->IsAlive() && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::PathFrom(const GameObject* root) const {
    if (this == root) return ".";
    std::string path;
    for (const GameObject* at = this; at; at = at->parent_) {
        if (at == root) return path;
        // Built from the bottom up: for Arm in Body in root, "Arm" becomes "Body/Arm".
        path = path.empty() ? at->name_ : at->name_ + "/" + path;
    }
    return {};
}

bool GameObject::IsDescendantOf(const GameObject* ancestor) const {
    for (const GameObject* at = parent_; at; at = at->parent_)
        if (at == ancestor) return true;
    return false;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Last, once the owner is set and the component is listed, so hooks it triggers can find both.
    raw->RefreshActive();
    return raw;
}

template <class F>
void GameObject::Broadcast(const char* what, F&& deliver) {
    // The size is read again each time, so a component attached by a handler gets the message too,
    // and one disabled by an earlier handler doesn't. An exception is logged and the next
    // component still gets its turn.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->isActiveAndEnabled()) continue;
        try {
            deliver(*c);
        } catch (const std::exception& e) {
            Log::Error(std::string(what) + " of " + name_ + ": " + e.what());
        }
    }
}

void GameObject::SendTriggerEnter(Collider& other) {
    Broadcast("OnTriggerEnter", [&](Component& c) { c.OnTriggerEnter(other); });
}

void GameObject::SendTriggerExit(Collider& other) {
    Broadcast("OnTriggerExit", [&](Component& c) { c.OnTriggerExit(other); });
}

void GameObject::SendApplicationFocus(bool focus) {
    Broadcast("OnApplicationFocus", [&](Component& c) { c.OnApplicationFocus(focus); });
}

void GameObject::SendApplicationPause(bool paused) {
    Broadcast("OnApplicationPause", [&](Component& c) { c.OnApplicationPause(paused); });
}

}  // namespace eng
