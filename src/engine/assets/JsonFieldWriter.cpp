/*
 * Does the reverse of JsonFieldReader: each call from a component's Reflect stores one value under
 * its name in the JSON object, and the field itself is only read. Reference turns targets into
 * paths or indices for single and list references alike. The external list belongs to the caller
 * and may be shared by several writers, so its numbering runs on across components.
 */
#include "engine/assets/JsonFieldWriter.h"

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"

namespace eng {

JsonFieldWriter::JsonFieldWriter(nlohmann::json& out, const GameObject* root,
                                 std::vector<GameObject*>& external)
    : out_(out), root_(root), external_(external) {}

void JsonFieldWriter::Field(const char* name, int& value) {
    out_[name] = value;
}

void JsonFieldWriter::Field(const char* name, float& value) {
    out_[name] = value;
}

void JsonFieldWriter::Field(const char* name, bool& value) {
    out_[name] = value;
}

void JsonFieldWriter::Field(const char* name, std::string& value) {
    out_[name] = value;
}

void JsonFieldWriter::Field(const char* name, Vec3& v) {
    out_[name] = {v.x, v.y, v.z};
}

void JsonFieldWriter::Field(const char* name, Color& c) {
    out_[name] = {c.r, c.g, c.b, c.a};
}

void JsonFieldWriter::Field(const char* name, std::vector<Vec3>& points) {
    // Starts as an explicit array because a default JSON value with nothing pushed is null, which
    // JsonFieldReader refuses for a list of points.
    nlohmann::json list = nlohmann::json::array();
    for (const Vec3& p : points) list.push_back({p.x, p.y, p.z});
    out_[name] = std::move(list);
}

nlohmann::json JsonFieldWriter::Reference(GameObject* target) {
    if (!target) return nullptr;
    if (target == root_ || target->IsDescendantOf(root_)) return target->PathFrom(root_);
    // Each outside reference adds its own entry, even for a target already listed: two references
    // to one object, on an empty list, become 0 and 1.
    external_.push_back(target);
    return {{"external", external_.size() - 1}};
}

void JsonFieldWriter::RefField(const char* name, RefSlot slot) {
    out_[name] = Reference(slot.get());
}

void JsonFieldWriter::RefListField(const char* name, std::vector<RefSlot>& slots,
                                   std::function<RefSlot(size_t)>) {
    nlohmann::json list = nlohmann::json::array();
    for (RefSlot& s : slots) list.push_back(Reference(s.get()));
    out_[name] = std::move(list);
}

void JsonFieldWriter::AssetField(const char* name, AssetSlot slot) {
    const std::vector<std::string> paths = slot.getPaths();
    if (slot.list) {
        out_[name] = paths;
    } else {
        out_[name] = paths.empty() ? nlohmann::json(nullptr) : nlohmann::json(paths.front());
    }
}

}  // namespace eng
