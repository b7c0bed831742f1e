#include "engine/assets/JsonFieldReader.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, GameObject* root,
                                 std::string context, const std::vector<GameObject*>* external)
    : fields_(fields), root_(root), context_(std::move(context)), external_(external) {}

const nlohmann::json* JsonFieldReader::Find(const char* name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &*it;
}

void JsonFieldReader::Bad(const char* name, const char* expected) const {
    Log::Error(context_ + ": field \"" + name + "\" should be " + expected);
}

template <class T>
void JsonFieldReader::Number(const char* name, T& value) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    if (!j->is_number()) return Bad(name, "a number");
    value = j->get<T>();
}

void JsonFieldReader::Field(const char* name, int& value) {
    Number(name, value);
}
void JsonFieldReader::Field(const char* name, float& value) {
    Number(name, value);
}

void JsonFieldReader::Field(const char* name, bool& value) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    if (!j->is_boolean()) return Bad(name, "true or false");
    value = j->get<bool>();
}

void JsonFieldReader::Field(const char* name, std::string& value) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    if (!j->is_string()) return Bad(name, "a string");
    value = j->get<std::string>();
}

bool JsonFieldReader::ToVec3(const nlohmann::json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
}

bool JsonFieldReader::ToColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return false;
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
           j.size() > 3 ? j[3].get<float>() : 1.0f};
    return true;
}

void JsonFieldReader::Field(const char* name, Vec3& value) {
    const nlohmann::json* j = Find(name);
    if (j && !ToVec3(*j, value)) Bad(name, "[x, y] or [x, y, z]");
}

void JsonFieldReader::Field(const char* name, Color& value) {
    const nlohmann::json* j = Find(name);
    if (j && !ToColor(*j, value)) Bad(name, "a colour: [r, g, b, a] or \"#rrggbb\"");
}

void JsonFieldReader::Field(const char* name, std::vector<Vec3>& value) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return Bad(name, "a list of points");
    std::vector<Vec3> points;
    for (auto& e : *j) {
        Vec3 p;
        if (!ToVec3(e, p)) return Bad(name, "a list of points");
        points.push_back(p);
    }
    value = std::move(points);
}

GameObject* JsonFieldReader::Resolve(const char* name, const nlohmann::json& j) const {
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.contains("external") && j["external"].is_number_unsigned() &&
        external_) {
        const size_t i = j["external"].get<size_t>();
        if (i < external_->size()) return (*external_)[i];
    }
    if (j.is_string()) {
        const std::string path = j.get<std::string>();
        if (path.empty()) return nullptr;
        if (GameObject* target = root_->Find(path)) return target;
        Log::Error(context_ + ": field \"" + name + "\" points at \"" + path +
                   "\", which isn't there");
        return nullptr;
    }
    Bad(name, "a path");
    return nullptr;
}

void JsonFieldReader::RefField(const char* name, RefSlot slot) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    GameObject* target = Resolve(name, *j);
    if (!slot.set(target))
        Log::Error(context_ + ": field \"" + name + "\": " + target->name() +
                   " has no component of the field's type");
}

void JsonFieldReader::RefListField(const char* name, std::vector<RefSlot>&,
                                   std::function<RefSlot(size_t)> grow) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    if (!j->is_array()) return Bad(name, "a list of paths");
    size_t n = 0;
    for (auto& e : *j) {
        RefSlot slot = grow(++n);
        GameObject* target = Resolve(name, e);
        if (!slot.set(target))
            Log::Error(context_ + ": field \"" + name + "\": " + target->name() +
                       " has no component of the field's type");
    }
}

void JsonFieldReader::AssetField(const char* name, AssetSlot slot) {
    const nlohmann::json* j = Find(name);
    if (!j) return;
    std::vector<std::string> paths;
    if (j->is_null()) {
        // no asset
    } else if (j->is_string() && !slot.list) {
        paths.push_back(j->get<std::string>());
    } else if (j->is_array() && slot.list) {
        for (auto& e : *j) {
            if (!e.is_string()) return Bad(name, "a list of resource paths");
            paths.push_back(e.get<std::string>());
        }
    } else {
        return Bad(name, slot.list ? "a list of resource paths" : "a resource path");
    }
    for (const std::string& missing : slot.setPaths(paths))
        Log::Error(context_ + ": field \"" + name + "\": no asset at \"" + missing + "\"");
}

}  // namespace eng
