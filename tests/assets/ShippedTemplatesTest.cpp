// Every object template we ship loads without a single logged problem: no key that nothing
// reads (a misspelt field keeps its default silently otherwise), no bad value, no missing
// reference or asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"
#include "gameplay/CupShoot.h"

namespace {

namespace fs = std::filesystem;
using namespace QVBaseCore;
using nlohmann::json;

struct ShippedTemplatesTest : ::testing::Test {
    eng::Engine engine;
    // Templates are built under an inactive holder: fields are read, nothing wakes up.
    eng::GameObject* holder = nullptr;

    ShippedTemplatesTest() {
        engine.SetDrawEnabled(false);
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        RegisterGameComponents(eng::ComponentRegistry::Global());
        holder = eng::GameObject::Create("Holder");
        holder->SetActive(false);
    }

    static json Read(const fs::path& file) {
        std::ifstream in(file);
        return json::parse(in, nullptr, false);
    }
};

TEST_F(ShippedTemplatesTest, EveryTemplateLoadsWithNothingReported) {
    const fs::path assets = BC_SOURCE_ASSETS;
    int loaded = 0;
    for (const auto& e : fs::recursive_directory_iterator(assets)) {
        if (e.path().extension() != ".json") continue;
        const std::string name = fs::relative(e.path(), assets).replace_extension().string();
        const json tree = Read(e.path());
        ASSERT_TRUE(tree.is_object()) << name;
        // The sprite index and materials are read by their own code, not as object trees.
        if (name == "Sprites/sprites" || tree.contains("material")) continue;
        bctest::LogCapture log;
        const int errors = eng::Log::ErrorCount();
        EXPECT_NE(eng::TemplateLoader::Instantiate(tree, holder, name), nullptr) << name;
        EXPECT_EQ(eng::Log::ErrorCount(), errors) << name;
        for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
        ++loaded;
    }
    EXPECT_GE(loaded, 38);  // the level views, screens, effects, the start scene, the tables
}

// The shooting cup of a real view with its count misspelt: reported, and the default stays.
TEST_F(ShippedTemplatesTest, AMisspeltFieldOfAViewIsReported) {
    json tree = Read(fs::path(BC_SOURCE_ASSETS) / "Prefabs/Level/Level-U1.json");
    std::string cupPath;
    std::function<bool(json&, const std::string&)> plant = [&](json& node,
                                                               const std::string& path) {
        const std::string here = path.empty() ? node["name"].get<std::string>()
                                              : path + "/" + node["name"].get<std::string>();
        if (node.contains("components"))
            for (json& c : node["components"]) {
                if (c["type"] != "CupShoot") continue;
                c.erase("ShootCount");
                c["ShootCont"] = 77;
                cupPath = here;
                return true;
            }
        if (node.contains("children"))
            for (json& child : node["children"])
                if (plant(child, here)) return true;
        return false;
    };
    ASSERT_TRUE(plant(tree, ""));
    bctest::LogCapture log;
    eng::GameObject* view = eng::TemplateLoader::Instantiate(tree, holder, "Level-U1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetComponentInChildren<CupShoot>()->ShootCount, CupShoot::kDefaultShootCount);
    EXPECT_EQ(
        log.Matching("Level-U1: " + cupPath + " [CupShoot]: unknown field \"ShootCont\"").size(),
        1u);
}

}  // namespace
