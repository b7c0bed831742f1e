/*
 * Turns the members of one JSON object into field values as a component's Reflect asks for them by
 * name. Each request goes through one lookup that also remembers the member found, then through a
 * converter that checks kind and range before anything is stored. An absent key is silent, while a
 * value that doesn't fit is logged with the context text. References are resolved against the root
 * object or the external list, and assets are passed on as paths. The check for unread keys means
 * something only after Reflect has run, since it compares the object with the members remembered
 * so far.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace eng {

// Only the context is owned. The JSON object, the root and the external list must outlive the
// reader, and the JSON must not change meanwhile, because `asked_` keeps pointers to its members.
JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, GameObject* root,
                                 std::string context, const std::vector<GameObject*>* external)
    : fields_(fields), root_(root), context_(std::move(context)), external_(external) {}

const nlohmann::json* JsonFieldReader::Find(const char* name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    // The member's address serves as its identity, so UnreadKeys can compare pointers instead of
    // names.
    asked_.push_back(&*it);
    return &*it;
}

std::vector<std::string> JsonFieldReader::UnreadKeys() const {
    std::vector<std::string> unread;
    // Only an object's iterators have keys; calling key() on an array's would throw.
    if (!fields_.is_object()) return unread;
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (it.key() != "type" && std::find(asked_.begin(), asked_.end(), &*it) == asked_.end())
            unread.push_back(it.key());
    return unread;
}

void JsonFieldReader::Bad(const char* name, const char* expected) const {
    Log::Error(context_ + ": field \"" + name + "\" should be " + expected);
}

void JsonFieldReader::Invalid(const char* name, const std::string& why) {
    Log::Error(context_ + ": field \"" + name + "\" " + why);
}

namespace {

// A float field takes any JSON number a float can hold; a double beyond its range is refused.
bool ToFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // Written as a negated `<=` so that NaN, which fails every comparison, is refused along with
    // numbers such as 1e39.
    if (!(std::abs(d) <= std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// An int field takes a whole JSON number within 32 bits, or a decimal one whose whole part is.
bool ToInt(const nlohmann::json& j, int& out) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // The unsigned test comes first because is_number_integer() is true for unsigned values too,
    // and a huge one would wrap when read as int64_t. 3000000000 is refused here.
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > uint64_t{hi}) return false;
    } else if (j.is_number_integer()) {
        if (j.get<int64_t>() < lo || j.get<int64_t>() > hi) return false;
    } else if (j.is_number_float()) {
        // Truncation goes toward zero, so 2.9 gives 2 and -2.9 gives -2. The range is checked
        // before the cast, since converting an out-of-range double to int is undefined;
        // 2147483647.5 still passes as 2147483647.
        const double d = std::trunc(j.get<double>());
        if (!(d >= lo && d <= hi)) return false;
        out = static_cast<int>(d);
        return true;
    } else {
        return false;
    }
    out = j.get<int>();
    return true;
}

}  // namespace

void JsonFieldReader::Field(const char* name, int& value) {
    const nlohmann::json* j = Find(name);
    if (j && !ToInt(*j, value)) Bad(name, "a whole number from -2147483648 to 2147483647");
}

void JsonFieldReader::Field(const char* name, float& value) {
    const nlohmann::json* j = Find(name);
    if (j && !ToFloat(*j, value)) Bad(name, "a number within the range of a float");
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
    // Filled separately so that a bad later component leaves `out` untouched. With two numbers, z
    // keeps the default of Vec3.
    Vec3 v;
    if (!ToFloat(j[0], v.x) || !ToFloat(j[1], v.y) || (j.size() > 2 && !ToFloat(j[2], v.z)))
        return false;
    out = v;
    return true;
}

bool JsonFieldReader::ToColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked as well because sscanf would ignore trailing characters. "#ff8000"
        // gives r 1, g 128/255 (about 0.5), b 0 and the preset alpha of 1.
        const bool ok =
            (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
            (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) return false;
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    // Three numbers leave alpha at 1. Components are not clamped to 0..1.
    Color c{0, 0, 0, 1};
    if (!ToFloat(j[0], c.r) || !ToFloat(j[1], c.g) || !ToFloat(j[2], c.b) ||
        (j.size() > 3 && !ToFloat(j[3], c.a)))
        return false;
    out = c;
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
    // Collected aside so that one bad point rejects the whole list and the field keeps its old
    // one. An empty array does empty the field.
    std::vector<Vec3> points;
    for (auto& e : *j) {
        Vec3 p;
        if (!ToVec3(e, p)) return Bad(name, "a list of points");
        points.push_back(p);
    }
    value = std::move(points);
}

// Null and an empty string both mean "no target" and log nothing. An external index past the end,
// such as 5 with three entries, falls through to the "a path" message, as does an external
// reference when no list was given.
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
        // Growing resizes the field's list to n: over three default entries, two paths cut it to
        // one, then extend it to two. Each slot is used before the next growth, which may move the
        // elements. An empty array never grows, so the existing list stays.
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
    // Null leaves `paths` empty but still reaches setPaths, unlike an absent key, which returns
    // earlier.
    if (j->is_null()) {
        // no asset
    } else if (j->is_string() && !slot.list) {
        paths.push_back(j->get<std::string>());
    } else if (j->is_array() && slot.list) {
        for (auto& e : *j) {
            // Returning here comes before setPaths, so one entry of the wrong kind means none of
            // the list is loaded.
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
