#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

class GameObject;
class TemplateAsset;

// Builds object trees from templates and copies live ones.
//
// A template is a JSON object:
//   {"name": "Cup", "tag": "Cup", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//    "components": [{"type": "CircleCollider", "radius": 0.5, "isTrigger": true}, ...],
//    "children": [ ...templates... ]}
// Every key but "name" is optional. A component's other keys are its authored fields, as its
// Reflect describes them; references are paths relative to the template's root.
//
// The whole tree is built and every field set before any component gets Awake/OnEnable, so
// components may rely on their references when they wake. Unknown component types and bad
// fields are logged (naming the template and the object's path from the root, "Root/Arm/Tip")
// and skipped: the rest of the tree still loads. So are keys nothing reads: an object key
// other than those above, or a component key that no field of its Reflect asks for (a
// misspelt field would otherwise leave its default in place without a word).
class TemplateLoader {
  public:
    // A new instance under `parent` (a root when null), or nullptr when the tree is malformed.
    static GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr);
    static GameObject* Instantiate(const nlohmann::json& tree, GameObject* parent,
                                   const std::string& context,
                                   const std::vector<GameObject*>* external = nullptr);
    // A copy of a live object with its components, fields and children, under `parent`: what
    // instantiating Serialize(original) would give, copied field by field (FieldCopy) without
    // the template form. References inside the original's tree point at the matching objects
    // of the copy (the same place among the children, whatever the names); others keep their
    // targets. Components of classes without a registered type name are left out.
    static GameObject* Clone(GameObject& original, GameObject* parent = nullptr);
    // The live tree in template form; targets outside `root` are appended to `external`.
    static nlohmann::json Serialize(GameObject& root, std::vector<GameObject*>& external);
};

}  // namespace eng
