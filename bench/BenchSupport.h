#pragma once

// Helpers shared by the benchmark programs: loading the game's authored templates, medians.

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/scene/GameObject.h"

namespace benchsupport {

// Median of `samples` (0 when empty).
inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const auto mid = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid;
}

// The template at a resource path ("Prefabs/Level/Level-L4"); throws when it is missing, so a
// benchmark never runs on a scene it did not mean to load.
inline nlohmann::json LoadTemplate(const std::string& path) {
    auto asset = eng::Resources::Load<eng::TemplateAsset>(path);
    if (!asset)
        throw std::runtime_error("no template " + path + " under " + eng::Resources::Root());
    return asset->tree();
}

// The start scene's description (scenes are templates kept outside the resource paths).
inline nlohmann::json LoadScene(const std::string& name) {
    const std::string file = eng::Resources::Root() + "/Scenes/" + name + ".json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error("no scene file " + file);
    return nlohmann::json::parse(in);
}

// A direct child of `tree` by name; throws when there is none.
inline nlohmann::json Child(const nlohmann::json& tree, const std::string& name) {
    if (tree.contains("children"))
        for (const auto& c : tree["children"])
            if (c.value("name", "") == name) return c;
    throw std::runtime_error("no child " + name + " in " + tree.value("name", "?"));
}

// A copy of `tree` keeping only the components whose type passes `keep` (children too).
template <class Keep>
nlohmann::json Filtered(const nlohmann::json& tree, const Keep& keep) {
    nlohmann::json out = tree;
    nlohmann::json comps = nlohmann::json::array();
    for (const auto& c : tree.value("components", nlohmann::json::array()))
        if (keep(c.value("type", ""))) comps.push_back(c);
    out["components"] = comps;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& ch : tree.value("children", nlohmann::json::array()))
        children.push_back(Filtered(ch, keep));
    out["children"] = children;
    return out;
}

inline bool IsDrawing(const std::string& type) {
    return type == "Camera" || type == "ShapeRenderer";
}

// The start scene's camera over the bottom view "Prefabs/Level/Level-L4" with `count` balls on
// a jittered grid over it, a sixth in the plain look, the rest in a skin (drawing components
// only). Throws when the view holds fewer.
inline void PlaceBottomViewBalls(int count) {
    const nlohmann::json scene = LoadScene("Main");
    nlohmann::json cameraTree = Child(scene, "Main Camera");
    cameraTree["position"] = nlohmann::json::array({0, 0, -10});
    eng::TemplateLoader::Instantiate(cameraTree, nullptr, "Main Camera");
    const char* level = "Prefabs/Level/Level-L4";
    eng::TemplateLoader::Instantiate(Filtered(LoadTemplate(level), IsDrawing), nullptr, level);
    nlohmann::json ballTree = Filtered(Child(Child(scene, "BallManager"), "Ball"), IsDrawing);
    ballTree["active"] = true;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    const float cell = 0.15f;
    int made = 0;
    for (float y = -5.5f; y <= 5.5f && made < count; y += cell)
        for (float x = -3.0f; x <= 3.0f && made < count; x += cell, ++made) {
            eng::GameObject* ball = eng::TemplateLoader::Instantiate(ballTree, nullptr, "Ball");
            ball->transform().SetPosition({x + jitter(rng), y + jitter(rng)});
            ball->transform().SetLocalEulerAngles({0, 0, static_cast<float>(made * 37 % 360)});
            if (made % 6 != 0) {
                ball->Find("Yumi")->SetActive(false);
                ball->Find("Skins")->child(static_cast<size_t>(made % 5))->SetActive(true);
            }
        }
    if (made != count) throw std::runtime_error("the view holds fewer balls than asked for");
}

inline bool IsPhysics(const std::string& type) {
    return type == "Rigidbody" || type.ends_with("Collider");
}

}  // namespace benchsupport
