#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace eng {

class Component;
class Collider;

// A node of the scene tree: name, tag, active flag, transform, components and children.
// Game objects are owned by their parent (roots by the engine's scene) and created with
// GameObject::Create. Destroy() marks the object and its subtree dead at once (Refs read as
// absent, components get OnDisable and OnDestroy) and frees the memory at the end of the frame.
class GameObject final : public Object {
  public:
    // Creates an active, empty object under `parent` (a root object when null).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static void Destroy(GameObject* object);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // The object's own flag, and whether it and all its ancestors are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating or deactivating enables or disables the components of every object whose
    // activeInHierarchy changes; deactivation also stops their routines.
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    // Re-parents (null: becomes a root). With worldPositionStays the world position is kept,
    // otherwise the local values are.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    // Moves this object to position `index` among its parent's children (clamped to the
    // last); children draw and are visited in this order. Does nothing for a root.
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // A direct child by name, or a descendant by a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;
    // Path of names from `root` (exclusive) down to this object; "." for root itself; empty if
    // this object is not inside root.
    std::string PathFrom(const GameObject* root) const;
    bool IsDescendantOf(const GameObject* ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds an already constructed component (used by the template loader).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first; inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (T* t = ch->template GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Roots marked so survive Engine::LoadScene (the scene change).
    void DontDestroyOnLoad() { persistent_ = true; }
    bool persistent() const { return persistent_; }

    // Delivered by the physics layer after each step to every enabled component.
    void SendTriggerEnter(Collider& other);
    void SendTriggerExit(Collider& other);
    void SendApplicationFocus(bool focus);
    void SendApplicationPause(bool paused);

  private:
    friend class Engine;
    explicit GameObject(std::string name);
    void UpdateActiveInHierarchy(bool parentActive);
    void DestroyNow();
    std::unique_ptr<GameObject> Detach(GameObject* child);
    template <class F>
    void Broadcast(const char* what, F&& deliver);

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    // Sets parent_ and the transform's copy of it, which its world values walk.
    void LinkParent(GameObject* parent) {
        parent_ = parent;
        transform_.parent_ = parent ? &parent->transform_ : nullptr;
        transform_.ParentChanged();
    }
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroying_ = false;
};

}  // namespace eng
