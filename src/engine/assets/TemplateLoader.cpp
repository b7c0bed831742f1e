/*
 * Turns JSON templates into live object trees, writes live trees back as JSON, and copies live
 * trees directly. Both building paths work in two phases: first the objects and components are
 * created under an inactive root with no parent, while the components still needing fields are
 * listed; then the fields are filled in, when the whole tree exists for references to point into.
 * Only after that is the root put under its parent and given its own active flag. Serialize goes
 * the other way through the components' Reflect, and its list of external targets is what
 * Instantiate takes to resolve them again.
 */
#include "engine/assets/TemplateLoader.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldCopy.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {
namespace {

// One component waiting for its fields. `fields` points into the caller's JSON tree rather than
// copying it, so that tree must stay alive and unchanged until Instantiate has gone through the
// list.
struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string context;
};

// The keys an object's description may hold; anything else is a mistake worth reporting.
constexpr std::string_view kObjectKeys[] = {"name",     "tag",   "active",     "position",
                                            "rotation", "scale", "components", "children"};

// The members of an object's description, found in one pass over it (null when absent); the
// keys that are none of them are reported as they come.
struct ObjectKeys {
    const nlohmann::json* name = nullptr;
    const nlohmann::json* tag = nullptr;
    const nlohmann::json* active = nullptr;
    const nlohmann::json* position = nullptr;
    const nlohmann::json* rotation = nullptr;
    const nlohmann::json* scale = nullptr;
    const nlohmann::json* components = nullptr;
    const nlohmann::json* children = nullptr;

    explicit ObjectKeys(const nlohmann::json& node) {
        // Entry k must be the member for kObjectKeys[k], since the loop below pairs the two lists
        // by index. The assertion checks only that their lengths agree, so a new key has to go at
        // the same place in both.
        const nlohmann::json** slots[] = {&name,     &tag,   &active,     &position,
                                          &rotation, &scale, &components, &children};
        static_assert(std::size(slots) == std::size(kObjectKeys));
        for (auto it = node.begin(); it != node.end(); ++it)
            for (size_t k = 0; k < std::size(kObjectKeys); ++k)
                if (it.key() == kObjectKeys[k]) {
                    *slots[k] = &*it;
                    break;
                }
    }
};

void ReportUnknownKeys(const nlohmann::json& node, const std::string& where) {
    for (auto it = node.begin(); it != node.end(); ++it)
        if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), it.key()) ==
            std::end(kObjectKeys))
            Log::Error(where + ": unknown key \"" + it.key() + "\" is ignored");
}

bool ReadTransform(const ObjectKeys& keys, Transform& t, const std::string& context) {
    Vec3 v;
    // An absent key counts as success and leaves that part of the transform as it was created;
    // `set` is called only with a value that converted.
    auto read = [&](const char* key, const nlohmann::json* value, auto set) {
        if (!value) return true;
        if (!JsonFieldReader::ToVec3(*value, v)) {
            Log::Error(context + ": \"" + key + "\" should be [x, y] or [x, y, z]");
            return false;
        }
        set(v);
        return true;
    };
    return read("position", keys.position, [&](Vec3 p) { t.SetLocalPosition(p); }) &&
           read("rotation", keys.rotation, [&](Vec3 r) { t.SetLocalEulerAngles(r); }) &&
           read("scale", keys.scale, [&](Vec3 s) { t.SetLocalScale(s); });
}

// Creates the object of `node` and its subtree; components are attached but their fields are
// only queued, to be read once every object of the tree exists. Messages name the template
// (`context`) and the object's path from the root.
GameObject* Build(const nlohmann::json& node, GameObject* parent, const std::string& context,
                  const std::string& parentPath, std::vector<PendingFields>& pending) {
    // Only this node is refused: for a child, the caller ignores the null and goes on with its
    // siblings, while for the top node Instantiate returns null too.
    if (!node.is_object()) {
        Log::Error(context + ": an object's description must be a JSON object");
        return nullptr;
    }
    const ObjectKeys keys(node);
    std::string name = "GameObject";
    if (const nlohmann::json* it = keys.name) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            Log::Error(context + ": field \"name\" should be a string; the object is called " +
                       name);
    }
    // The root is built with an empty parentPath, so a root "Cup" gets "Cup" and its child
    // "Handle" gets "Cup/Handle".
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = context + ": " + path;
    ReportUnknownKeys(node, where);
    GameObject* go = GameObject::Create(name, parent);
    // A null parent marks the root here, which is why Instantiate passes null even when it was
    // given a parent. The template's own flag for the root is applied at the end of Instantiate.
    if (!parent)
        go->SetActive(false);  // the root wakes once everything is in place
    else if (keys.active && keys.active->is_boolean())
        go->SetActive(keys.active->get<bool>());
    if (keys.tag && keys.tag->is_string()) go->SetTag(keys.tag->get<std::string>());
    ReadTransform(keys, go->transform(), where);

    if (const nlohmann::json* it = keys.components) {
        if (!it->is_array())
            Log::Error(where + ": \"components\" should be a list");
        else
            for (const nlohmann::json& c : *it) {
                // find is asked only of an object; for anything else the end iterator stands in,
                // and the test below stops there before dereferencing it.
                const auto typeField = c.is_object() ? c.find("type") : c.end();
                if (typeField == c.end() || !typeField->is_string()) {
                    Log::Error(where +
                               ": a component's field \"type\" should be a string "
                               "naming its type; the component is skipped");
                    continue;
                }
                const std::string type = typeField->get<std::string>();
                std::unique_ptr<Component> component = ComponentRegistry::Global().Create(type);
                if (!component) {
                    Log::Error(where + ": unknown component type \"" + type + "\"");
                    continue;
                }
                Component* raw = go->Attach(std::move(component));
                pending.push_back({raw, &c, where + " [" + type + "]"});
            }
    }
    if (const nlohmann::json* it = keys.children) {
        if (!it->is_array())
            Log::Error(where + ": \"children\" should be a list");
        else
            for (const nlohmann::json& child : *it) Build(child, go, context, path, pending);
    }
    return go;
}

}  // namespace

GameObject* TemplateLoader::Instantiate(const TemplateAsset& asset, GameObject* parent) {
    return Instantiate(asset.tree(), parent, asset.path());
}

GameObject* TemplateLoader::Instantiate(const nlohmann::json& tree, GameObject* parent,
                                        const std::string& context,
                                        const std::vector<GameObject*>* external) {
    std::vector<PendingFields> pending;
    GameObject* root = Build(tree, nullptr, context, "", pending);
    if (!root) return nullptr;
    for (PendingFields& p : pending) {
        JsonFieldReader reader(*p.fields, root, p.context, external);
        p.component->Reflect(reader);
        // The unread keys are known only once Reflect has asked the reader for its fields, so this
        // must follow that call.
        for (const std::string& key : reader.UnreadKeys())
            Log::Error(p.context + ": unknown field \"" + key + "\" is ignored");
    }
    if (parent) root->SetParent(parent, false);
    // operator[] on a const JSON object requires the key to exist, so contains must come first. A
    // missing or non-boolean flag means active; false leaves the root inactive with its fields
    // already set.
    const bool active =
        !tree.contains("active") || !tree["active"].is_boolean() || tree["active"].get<bool>();
    root->SetActive(active);
    return root;
}

nlohmann::json TemplateLoader::Serialize(GameObject& root, std::vector<GameObject*>& external) {
    // This is a std::function because the lambda calls itself for the children and needs a name to
    // capture. The writer gets &root at every depth, so references are written as paths from the
    // top of the serialized tree and not from the object being described.
    std::function<nlohmann::json(GameObject&)> describe = [&](GameObject& go) {
        nlohmann::json node;
        node["name"] = go.name();
        node["tag"] = go.tag();
        node["active"] = go.activeSelf();
        const Transform& t = go.transform();
        node["position"] = {t.localPosition().x, t.localPosition().y, t.localPosition().z};
        node["rotation"] = {t.localEulerAngles().x, t.localEulerAngles().y, t.localEulerAngles().z};
        node["scale"] = {t.localScale().x, t.localScale().y, t.localScale().z};
        nlohmann::json components = nlohmann::json::array();
        for (auto& c : go.components()) {
            const std::string type = c->TypeName();
            // A component without a type name could not be created again from the template; dead
            // ones are left out, like dead children below.
            if (type.empty() || !c->IsAlive()) continue;
            nlohmann::json fields;
            fields["type"] = type;
            JsonFieldWriter writer(fields, &root, external);
            c->Reflect(writer);
            components.push_back(std::move(fields));
        }
        node["components"] = std::move(components);
        nlohmann::json children = nlohmann::json::array();
        for (size_t i = 0; i < go.childCount(); ++i)
            if (go.child(i)->IsAlive()) children.push_back(describe(*go.child(i)));
        node["children"] = std::move(children);
        return node;
    };
    return describe(root);
}

namespace {

// A copy under construction: the original's objects beside their copies, and the components
// whose fields are still to be given, in the order a template of the original would read them.
struct CopyPlan {
    struct Pair {
        Component* original;
        Component* copy;
    };
    // Originals and their copies in the order they were built. The map in Clone searches this
    // list, so it must be complete before the first field is given.
    std::vector<std::pair<const GameObject*, GameObject*>> objects;
    std::vector<Pair> components;
};

// The object's path from the root of its tree, "Root/Arm/Tip", as messages name it.
std::string TreePath(const GameObject& go) {
    std::string path = go.name();
    for (const GameObject* at = go.parent(); at; at = at->parent()) path = at->name() + "/" + path;
    return path;
}

// Creates the copy of `original` and its live subtree, as Build creates an instance of the
// original's template: the same objects, flags, transforms and components, fields still unset.
GameObject* BuildCopy(const GameObject& original, GameObject* parent, const std::string& context,
                      CopyPlan& plan) {
    GameObject* go = GameObject::Create(original.name(), parent);
    if (!parent)
        go->SetActive(false);  // the root wakes once everything is in place
    else
        go->SetActive(original.activeSelf());
    go->SetTag(original.tag());
    const Transform& from = original.transform();
    go->transform().SetLocalPosition(from.localPosition());
    go->transform().SetLocalEulerAngles(from.localEulerAngles());
    go->transform().SetLocalScale(from.localScale());
    plan.objects.emplace_back(&original, go);

    for (const auto& c : original.components()) {
        const std::string type = c->TypeName();
        if (type.empty() || !c->IsAlive()) continue;
        std::unique_ptr<Component> component = ComponentRegistry::Global().Create(type);
        if (!component) {
            Log::Error(context + ": " + TreePath(*go) + ": unknown component type \"" + type +
                       "\"");
            continue;
        }
        plan.components.push_back({c.get(), go->Attach(std::move(component))});
    }
    for (size_t i = 0; i < original.childCount(); ++i)
        if (original.child(i)->IsAlive()) BuildCopy(*original.child(i), go, context, plan);
    return go;
}

}  // namespace

GameObject* TemplateLoader::Clone(GameObject& original, GameObject* parent) {
    const std::string context = "copy of " + original.name();
    CopyPlan plan;
    // The copy grows as a separate root, so cloning an object under itself ends: the copy is not
    // among the original's children while those are being walked.
    GameObject* root = BuildCopy(original, nullptr, context, plan);

    // A reference into the original's tree moves to the matching object of the copy; any
    // other target is kept.
    const FieldCopy::Map map = [&plan](GameObject* target) {
        // A null target matches no entry and comes back as null. A dead child was not copied, so a
        // reference to it keeps its old target.
        for (const auto& [from, to] : plan.objects)
            if (from == target) return to;
        return target;
    };
    FieldCopy fields;
    // One FieldCopy serves each pair in turn: Take picks up the original's fields and Give hands
    // them on, so the two calls must stay together. The message text is passed as a function,
    // built only when it is called, and reads for example "copy of Cup: Cup/Handle
    // [CircleCollider]".
    for (const CopyPlan::Pair& p : plan.components) {
        fields.Take(*p.original);
        fields.Give(*p.copy, map, [&] {
            return context + ": " + TreePath(*p.copy->gameObject()) + " [" + p.copy->TypeName() +
                   "]";
        });
    }
    if (parent) root->SetParent(parent, false);
    root->SetActive(original.activeSelf());
    return root;
}

}  // namespace eng
