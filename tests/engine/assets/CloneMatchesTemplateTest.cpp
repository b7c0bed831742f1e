// A copy made by TemplateLoader::Clone is the object a template of the original gives: every
// object of every shipped template, copied both ways, serialises to the same template, names
// the same outside targets and reports the same problems.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

namespace fs = std::filesystem;
using eng::GameObject;
using eng::TemplateLoader;
using nlohmann::json;

// The copy through the template form: the original written out and instantiated again.
GameObject* CloneThroughTemplate(GameObject& original, GameObject* parent) {
    std::vector<GameObject*> external;
    const json tree = TemplateLoader::Serialize(original, external);
    return TemplateLoader::Instantiate(tree, parent, "copy of " + original.name(), &external);
}

struct Described {
    json tree;
    std::vector<GameObject*> external;
    int errors = 0;
};

Described Copy(GameObject& original, GameObject* holder,
               const std::function<GameObject*(GameObject&, GameObject*)>& clone) {
    Described d;
    const int before = eng::Log::ErrorCount();
    GameObject* copy = clone(original, holder);
    d.errors = eng::Log::ErrorCount() - before;
    if (!copy) return d;
    d.tree = TemplateLoader::Serialize(*copy, d.external);
    GameObject::Destroy(copy);
    return d;
}

void EveryObject(GameObject& go, const std::function<void(GameObject&)>& visit) {
    visit(go);
    for (size_t i = 0; i < go.childCount(); ++i) EveryObject(*go.child(i), visit);
}

TEST(CloneMatchesTemplateTest, EveryShippedObjectCopiesAsItsTemplateWould) {
    eng::Engine engine;
    engine.SetDrawEnabled(false);
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
    eng::Resources::SetRoot(BC_SOURCE_ASSETS);
    // Built and copied under an inactive holder: fields are read, nothing wakes up.
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);

    const fs::path assets = BC_SOURCE_ASSETS;
    int templates = 0, objects = 0;
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = fs::relative(e.path(), assets).replace_extension().string();
        std::ifstream in(e.path());
        const json tree = json::parse(in, nullptr, false);
        // The sprite index and materials are not object trees.
        if (name == "Sprites/sprites" || tree.contains("material")) continue;
        GameObject* instance = TemplateLoader::Instantiate(tree, holder, name);
        ASSERT_NE(instance, nullptr) << name;
        ++templates;
        EveryObject(*instance, [&](GameObject& original) {
            SCOPED_TRACE(name + ": " + original.PathFrom(instance));
            const Described direct = Copy(original, holder, TemplateLoader::Clone);
            const Described viaJson = Copy(original, holder, CloneThroughTemplate);
            ASSERT_FALSE(direct.tree.is_null());
            EXPECT_EQ(direct.tree, viaJson.tree);
            EXPECT_EQ(direct.external, viaJson.external);
            EXPECT_EQ(direct.errors, viaJson.errors);
            ++objects;
        });
        GameObject::Destroy(instance);
    }
    EXPECT_GE(templates, 38);
    EXPECT_GE(objects, 1400);  // every object of those templates
}

}  // namespace
