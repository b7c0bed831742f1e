#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/assets/FieldVisitor.h"

namespace eng {

class Component;

// The authored fields of one component, taken through its Reflect and given to another
// component through that one's Reflect: copying a live object without a detour through the
// template format. The copy gets what writing the fields to a template and reading it back
// would give:
//  - values are copied exactly; fields the Reflect doesn't describe keep the copy's defaults;
//  - a reference is taken as the game object that holds its target and given as map(object)
//    (a component reference then finds the first component of its type there, as a path in a
//    template would); a list of references is given element by element;
//  - asset fields are given by resource path, so the copy loads them as a template would;
//  - a field the copy's Reflect never asks for, one it asks for as a different kind, a
//    reference whose new target lacks the field's component and an asset path that finds
//    nothing are logged, prefixed by context(), and change nothing.
// Fields are matched by name; two fields of one name keep the last value, as in a template.
class FieldCopy {
  public:
    using Map = std::function<GameObject*(GameObject*)>;

    // Takes the fields `source` describes, replacing what was taken before.
    void Take(Component& source);
    // Sets the taken fields on `target`. `context` names the target in messages and is only
    // called when there is something to report.
    void Give(Component& target, const Map& map, const std::function<std::string()>& context) const;

    struct Ref {
        GameObject* target = nullptr;
    };
    struct RefList {
        std::vector<GameObject*> targets;
    };
    struct Assets {
        bool list = false;
        std::vector<std::string> paths;
    };
    using Value = std::variant<int, float, bool, std::string, Vec3, Color, std::vector<Vec3>, Ref,
                               RefList, Assets>;
    struct Entry {
        std::string name;
        Value value;
    };

  private:
    std::vector<Entry> entries_;
};

}  // namespace eng
