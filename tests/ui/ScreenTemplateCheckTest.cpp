// The start-time check of the screen templates: each broken template seen in the field (one
// missing, one without its screen component, one naming a child that isn't there, one that is
// not JSON) is named with what is wrong; the shipped ones pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/host/GameComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "fixtures/TestSupport.h"
#include "ui/ScreenTemplateCheck.h"

namespace {

namespace fs = std::filesystem;
using QVBaseCore::ScreenTemplateCheck;

// Runs the check against a private copy of the shipped assets, so that a template can be broken
// without touching the source tree. The resource root and the component registry are global, and
// are set up here for each test.
struct ScreenTemplateCheckTest : ::testing::Test {
    eng::Engine engine;
    bctest::TempDir assets;

    ScreenTemplateCheckTest() {
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
    }
    // The root may still point into the temporary directory, which goes with this fixture; later
    // tests need the shipped assets back.
    ~ScreenTemplateCheckTest() override { eng::Resources::SetRoot(BC_SOURCE_ASSETS); }

    // The shipped assets with the screen template `name` changed by `edit` (its text).
    std::vector<std::string> ProblemsWith(const std::string& name,
                                          const std::function<void(std::string&)>& edit) {
        // Starts from a fresh copy each time, so the damage of the previous case is gone and only
        // one template is broken.
        fs::remove_all(assets.path());
        fs::copy(BC_SOURCE_ASSETS, assets.path(), fs::copy_options::recursive);
        const std::string file = assets / ("Prefabs/UI/" + name + ".json");
        std::string text = bctest::ReadFile(file);
        edit(text);
        // An edit that empties the text stands for a missing template: the file is removed, not
        // written empty.
        if (text.empty())
            fs::remove(file);
        else
            bctest::WriteFile(file, text);
        eng::Resources::SetRoot(assets.path());
        return ScreenTemplateCheck::Problems();
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

TEST_F(ScreenTemplateCheckTest, EachBrokenScreenTemplateIsNamedWithWhatIsWrong) {
    eng::Resources::SetRoot(BC_SOURCE_ASSETS);
    EXPECT_EQ(ScreenTemplateCheck::Problems(), std::vector<std::string>{});

    auto withoutScreenComponent = [](std::string& text) {
        auto tree = nlohmann::json::parse(text);
        auto& components = tree["components"];
        for (auto it = components.begin(); it != components.end(); ++it)
            if ((*it)["type"] == "FailureUI") {
                components.erase(it);
                break;
            }
        text = tree.dump();
    };
    const struct {
        const char* name;
        std::function<void(std::string&)> edit;
        std::vector<const char*> said;  // in the one problem reported
    } cases[] = {
        {"RankUI", [](std::string& t) { t.clear(); }, {"Prefabs/UI/RankUI", "can't be read"}},
        {"MainUI", [](std::string& t) { t.clear(); }, {"Prefabs/UI/MainUI", "can't be read"}},
        {"SettingUI", [](std::string& t) { t = "{\"name\": "; }, {"Prefabs/UI/SettingUI"}},
        {"FailureUI", withoutScreenComponent, {"Prefabs/UI/FailureUI", "no FailureUI component"}},
        {"RankUI",
         [](std::string& t) {
             const std::string from = "\"mNext\": \"content/Next\"";
             ASSERT_NE(t.find(from), std::string::npos);
             t.replace(t.find(from), from.size(), "\"mNext\": \"content/Nxt\"");
         },
         {"Prefabs/UI/RankUI", "\"mNext\"", "content/Nxt"}},
    };
    for (const auto& c : cases) {
        const auto problems = ProblemsWith(c.name, c.edit);
        ASSERT_EQ(problems.size(), 1u) << c.name << ":\n" << Joined(problems);
        for (const char* part : c.said)
            EXPECT_NE(problems[0].find(part), std::string::npos) << problems[0];
    }

    // A check that passed holds only for the templates it read: one read anew from the same
    // folder is checked again.
    EXPECT_EQ(ProblemsWith("RankUI", [](std::string&) {}), std::vector<std::string>{});
    bctest::WriteFile(assets / "Prefabs/UI/RankUI.json", "{\"name\": ");
    eng::Resources::ClearCache();
    const auto problems = ScreenTemplateCheck::Problems();
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("Prefabs/UI/RankUI"), std::string::npos) << problems[0];
}

}  // namespace
