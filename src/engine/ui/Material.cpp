/*
 * Loads materials from JSON resources, sharing one read-only instance per path, and applies them
 * to colours. Missing or wrongly typed settings keep their defaults.
 */
#include "engine/ui/Material.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<const Material> Material::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const Material>> cache;
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto asset = Resources::Load<TemplateAsset>(path);
    if (!asset || !asset->tree().is_object() || !asset->tree().contains("material") ||
        !asset->tree()["material"].is_object()) {
        // Failures aren't cached, so each further call for this path tries again and logs again.
        Log::Error("material " + path + ": no material there");
        return nullptr;
    }
    const nlohmann::json& j = asset->tree()["material"];
    auto m = std::make_shared<Material>();
    m->path = path;
    if (j.contains("grey") && j["grey"].is_boolean()) m->grey = j["grey"].get<bool>();
    if (j.contains("brightness") && j["brightness"].is_number())
        m->brightness = std::clamp(j["brightness"].get<float>(), 0.0f, 4.0f);
    cache[path] = m;
    return m;
}

Color Material::Apply(Color c) const {
    if (grey) {
        // Weighted luminance: pure red becomes 0.299 in all three channels. Brightness then scales
        // that, capped at 1, and alpha stays as it was.
        const float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        c.r = c.g = c.b = l;
    }
    c.r = std::min(1.0f, c.r * brightness);
    c.g = std::min(1.0f, c.g * brightness);
    c.b = std::min(1.0f, c.b * brightness);
    return c;
}

}  // namespace eng
