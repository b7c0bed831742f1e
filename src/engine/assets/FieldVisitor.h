#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Vec3.h"

namespace eng {

class GameObject;
class Transform;

// A reference field seen by a visitor: what it points at, as the game object that holds the
// target, and how to point it at another object (the field finds its own type on it).
struct RefSlot {
    std::function<GameObject*()> get;
    std::function<bool(GameObject*)> set;  // false: no target of the field's type there
};

// A field that holds one loaded asset (a text asset, a texture, ...) or a list of them,
// addressed by resource path.
struct AssetSlot {
    bool list = false;
    std::function<std::vector<std::string>()> getPaths;
    // Loads the assets; returns the paths that found nothing.
    std::function<std::vector<std::string>(const std::vector<std::string>&)> setPaths;
};

// Walks the authored fields of a component. Each component describes its fields once, in
// Component::Reflect; the template loader, the serialiser used to copy live objects and tests
// all go through that one description.
//
//   void CupShoot::Reflect(eng::FieldVisitor& v) {
//       CupBase::Reflect(v);
//       v.Field("ShootCount", ShootCount);
//   }
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    // True when the visitor sets the fields (loading a template, copying an original), false
    // when it only reads them. A Reflect that loads a field differently from how it saves it
    // (a value applied later, in Awake) asks this.
    virtual bool Loading() const { return false; }
    // True when the values come from a template as authored (not from a live object): a field
    // holding a text the player reads translates it then, once, and the template stays English.
    virtual bool FromTemplate() const { return false; }

    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vec3& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, std::vector<Vec3>& value) = 0;
    virtual void RefField(const char* name, RefSlot slot) = 0;
    virtual void RefListField(const char* name, std::vector<RefSlot>& slots,
                              std::function<RefSlot(size_t)> grow) = 0;
    virtual void AssetField(const char* name, AssetSlot slot) = 0;

    // Tells that the value just loaded into the field `name` breaks a rule of its component
    // that the field's type can't state (two fields that must agree): a visitor that reads a
    // template reports `why` with the template and the object's path, as it reports a value
    // of the wrong type. Other visitors ignore it. The Reflect decides what the field keeps.
    virtual void Invalid(const char* /*name*/, const std::string& /*why*/) {}

    // Enumerations are stored as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        int v = static_cast<int>(value);
        Field(name, v);
        value = static_cast<E>(v);
    }

    // A reference to a game object, a transform or a component of type T.
    template <class T>
    void Field(const char* name, Ref<T>& ref) {
        RefField(name, MakeSlot(ref));
    }

    template <class T>
    void Field(const char* name, std::vector<Ref<T>>& refs) {
        std::vector<RefSlot> slots;
        for (auto& r : refs) slots.push_back(MakeSlot(r));
        RefListField(name, slots, [&refs](size_t n) {
            refs.resize(n);
            return MakeSlot(refs[n - 1]);
        });
    }

    // An asset field: a resource path in templates.
    template <class A>
    requires std::is_base_of_v<Asset, A>
    void Field(const char* name, std::shared_ptr<A>& asset);
    template <class A>
    requires std::is_base_of_v<Asset, A>
    void Field(const char* name, std::vector<std::shared_ptr<A>>& assets);

    template <class T>
    static RefSlot MakeSlot(Ref<T>& ref);
};

}  // namespace eng

#include "engine/assets/FieldVisitor.inl"
