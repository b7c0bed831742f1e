/*
 * Checks how JSON templates become object trees and how such trees are cloned. Gadget, a component
 * made for these tests, offers fields of several kinds, and the fixture registers it so that
 * templates can name it. Some tests instantiate the fixture's tree or build one by hand, clone it
 * and follow where the references lead. Others load damaged or misspelt templates and check two
 * things together: the problem is logged with its place, and the rest of the tree loads with
 * defaults in the rejected fields.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::GameObject;
using nlohmann::json;

struct Gadget : eng::Component {
    // The default is not zero, so a test can tell a field left alone (7) from one overwritten with
    // 0.
    int count = 7;
    float speed = 0;
    std::string label;
    eng::Vec3 offset;
    eng::Ref<eng::Transform> marker;
    eng::Ref<Gadget> partner;
    std::vector<eng::Ref<GameObject>> looks;
    // Left out of Reflect, so no template can set it. It records whether partner was already
    // resolved when Awake ran.
    bool partnerSetAtAwake = false;
    BC_COMPONENT(Gadget)
    void Reflect(eng::FieldVisitor& v) override {
        // These strings are the JSON keys. The expected log lines below quote them, and any other
        // key on a Gadget, apart from "type", counts as unknown.
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("marker", marker);
        v.Field("partner", partner);
        v.Field("looks", looks);
    }
    void Awake() override { partnerSetAtAwake = static_cast<bool>(partner); }
};

struct TemplateLoaderTest : ::testing::Test {
    // As a member it is constructed before the constructor body and before any test creates an
    // object.
    eng::Engine engine;
    TemplateLoaderTest() { eng::ComponentRegistry::Global().Register<Gadget>(); }

    // Reference paths start at the template's root, also for components deeper down: the "." on
    // Arm's Gadget means Root, not Arm.
    const json tree = json::parse(R"({
        "name": "Root", "position": [1, 2],
        "components": [{"type": "Gadget", "count": 3, "speed": 1.5, "label": "x2",
                        "offset": [0, -1, 0], "marker": "Arm/Tip", "partner": "Arm",
                        "looks": ["Arm", "Arm/Tip"]}],
        "children": [
            {"name": "Arm", "tag": "Multi", "rotation": [0, 0, 90],
             "components": [{"type": "Gadget", "partner": "."}],
             "children": [{"name": "Tip", "active": false, "position": [1, 0]}]}
        ]})");
};

TEST_F(TemplateLoaderTest, BuildsTheTreeWithFieldsAndRelativeReferences) {
    GameObject* root = eng::TemplateLoader::Instantiate(tree, nullptr, "test");
    ASSERT_NE(root, nullptr);
    auto* g = root->GetComponent<Gadget>();
    GameObject* arm = root->Find("Arm");
    GameObject* tip = root->Find("Arm/Tip");
    EXPECT_EQ(g->count, 3);
    EXPECT_FLOAT_EQ(g->speed, 1.5f);
    EXPECT_EQ(g->label, "x2");
    EXPECT_EQ(g->offset, eng::Vec3(0, -1, 0));
    EXPECT_EQ(g->marker.Get(), &tip->transform());
    // The path names an object, while the field wants a Gadget, so the reference resolves to that
    // component on the object.
    EXPECT_EQ(g->partner.Get(), arm->GetComponent<Gadget>());
    ASSERT_EQ(g->looks.size(), 2u);
    EXPECT_EQ(g->looks[1].Get(), tip);
    // References have to be filled in before any Awake runs. Here the partner sits on a child, so
    // the whole tree must exist by then.
    EXPECT_TRUE(g->partnerSetAtAwake);
    EXPECT_EQ(arm->GetComponent<Gadget>()->partner.Get(), g);
    EXPECT_EQ(arm->tag(), "Multi");
    EXPECT_FALSE(tip->activeSelf());
    // Tip's local (1, 0) is turned by Arm's 90 degrees into (0, 1), and Root's (1, 2) is added,
    // giving (1, 3). The tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(tip->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(tip->transform().position().y, 3, 1e-5);
}

TEST_F(TemplateLoaderTest, CloneRemapsInsideReferencesAndKeepsOutsideOnes) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = eng::TemplateLoader::Instantiate(tree, nullptr, "test");
    // Makes a third entry that points outside the tree. The clone has to keep that one as it is
    // while it redirects the two from the template.
    root->GetComponent<Gadget>()->looks.emplace_back(outside);
    GameObject* copy = eng::TemplateLoader::Clone(*root);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, root);
    auto* g = copy->GetComponent<Gadget>();
    EXPECT_EQ(g->count, 3);
    EXPECT_EQ(g->partner.Get(), copy->Find("Arm")->GetComponent<Gadget>());
    EXPECT_EQ(g->marker.Get(), &copy->Find("Arm/Tip")->transform());
    ASSERT_EQ(g->looks.size(), 3u);
    EXPECT_EQ(g->looks[2].Get(), outside);
}

// References are remapped by place in the tree, not by name: a twin sibling is told apart.
// Targets outside the tree, null ones and components on outside objects are kept; values are
// copied exactly, even those a template can't hold.
TEST_F(TemplateLoaderTest, CloneRemapsReferencesByPlaceAndKeepsTheRest) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideGadget = outside->AddComponent<Gadget>();
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject::Create("Twin", root);
    // The second of two siblings of the same name, and the only one with a Gadget. The path "Twin"
    // fits both, so a copy that looked targets up by name could pick the wrong one.
    GameObject* twin = GameObject::Create("Twin", root);
    auto* twinGadget = twin->AddComponent<Gadget>();
    twinGadget->partner = outsideGadget;
    auto* g = root->AddComponent<Gadget>();
    g->partner = twinGadget;
    g->marker = &outside->transform();
    // One entry of each sort: null, inside the tree, outside it, and the cloned root itself. The
    // null must keep its slot, or the later entries would move up.
    g->looks = {nullptr, twin, outside, root};
    // JSON text has no way to write infinity, so this value survives only if the clone copies it
    // directly.
    g->speed = std::numeric_limits<float>::infinity();

    const int errors = eng::Log::ErrorCount();
    GameObject* copy = eng::TemplateLoader::Clone(*root);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), errors);
    ASSERT_EQ(copy->childCount(), 2u);
    // The same position as the original twin, which is how the copy's counterpart is identified.
    GameObject* copyTwin = copy->child(1);
    auto* cg = copy->GetComponent<Gadget>();
    ASSERT_NE(cg, nullptr);
    EXPECT_EQ(cg->partner.Get(), copyTwin->GetComponent<Gadget>());
    // The check above would also pass if both sides were null, so this one rules that out.
    EXPECT_NE(cg->partner.Get(), nullptr);
    EXPECT_EQ(copyTwin->GetComponent<Gadget>()->partner.Get(), outsideGadget);
    EXPECT_EQ(cg->marker.Get(), &outside->transform());
    ASSERT_EQ(cg->looks.size(), 4u);
    EXPECT_EQ(cg->looks[0].Get(), nullptr);
    EXPECT_EQ(cg->looks[1].Get(), copyTwin);
    EXPECT_EQ(cg->looks[2].Get(), outside);
    EXPECT_EQ(cg->looks[3].Get(), copy);
    EXPECT_EQ(cg->speed, std::numeric_limits<float>::infinity());
    // Not set on the original, so the copy should show the default as well.
    EXPECT_EQ(cg->count, 7);
}

// Malformed names, types and numbers are named in the log, with the template, and skipped:
// the rest of the tree still loads and no field takes a value it can't hold.
TEST_F(TemplateLoaderTest, MalformedNamesTypesAndNumbersAreLoggedAndSkipped) {
    struct Case {
        const char* tree;
        std::string logged;
    };
    // The type may be a number, null or absent, with the same message for each. For count, 1e10
    // and -3000000000 lie outside a 32-bit int, and 18446744073709551615 is 2^64 - 1, which would
    // turn into a plausible -1 if it were forced into a signed type. 1e300 and 1e39 are valid
    // doubles but exceed the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"name": 5, "components": [{"type": "Gadget"}]})",
         "file.json: field \"name\" should be a string"},
        {R"({"name": "R", "children": [{"name": ["x"], "components": [{"type": "Gadget"}]}]})",
         "file.json: field \"name\" should be a string"},
        {R"({"name": "R", "components": [{"type": 3}, {"type": "Gadget"}]})",
         "file.json: R: a component's field \"type\" should be a string"},
        {R"({"name": "R", "components": [{"type": null}, {"type": "Gadget"}]})",
         "file.json: R: a component's field \"type\" should be a string"},
        {R"({"name": "R", "components": [{}, {"type": "Gadget"}]})",
         "file.json: R: a component's field \"type\" should be a string"},
        {R"({"name": "R", "components": [{"type": "Gadget", "count": 1e10}]})",
         "file.json: R [Gadget]: field \"count\" should be a whole number"},
        {R"({"name": "R", "components": [{"type": "Gadget", "count": -3000000000}]})",
         "file.json: R [Gadget]: field \"count\" should be a whole number"},
        {R"({"name": "R", "components": [{"type": "Gadget", "count": 18446744073709551615}]})",
         "file.json: R [Gadget]: field \"count\" should be a whole number"},
        {R"({"name": "R", "components": [{"type": "Gadget", "speed": 1e300}]})",
         "file.json: R [Gadget]: field \"speed\" should be a number within the range"},
        {R"({"name": "R", "components": [{"type": "Gadget", "offset": [1, -1e300]}]})",
         "file.json: R [Gadget]: field \"offset\" should be [x, y]"},
        {R"({"name": "R", "position": [1e39, 0], "components": [{"type": "Gadget"}]})",
         "file.json: R: \"position\" should be [x, y]"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of exactly one line isn't disturbed by earlier
        // cases that expect the same message.
        bctest::LogCapture log;
        GameObject* root = nullptr;
        EXPECT_NO_THROW(
            root = eng::TemplateLoader::Instantiate(json::parse(c.tree), nullptr, "file.json"))
            << c.tree;
        ASSERT_NE(root, nullptr) << c.tree;
        EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.tree;
        // Searches the children as well, because in the second case the Gadget sits on the child
        // with the malformed name.
        auto* g = root->GetComponentInChildren<Gadget>();
        ASSERT_NE(g, nullptr) << c.tree;
        EXPECT_EQ(g->count, 7) << c.tree;
        EXPECT_EQ(g->speed, 0) << c.tree;
        // For [1, -1e300] this means the vector is rejected whole: the valid 1 must not be kept as
        // x.
        EXPECT_EQ(g->offset, eng::Vec3{}) << c.tree;
    }
    // Whole parts of decimal numbers are still read into whole-number fields.
    GameObject* root = eng::TemplateLoader::Instantiate(
        json::parse(R"({"name": "R", "components": [{"type": "Gadget", "count": 4.0}]})"), nullptr,
        "file.json");
    // The JSON number is stored as a floating-point value here, yet has no fraction and fits, so
    // it is accepted.
    EXPECT_EQ(root->GetComponent<Gadget>()->count, 4);
}

// A key nothing reads is reported with the template, the object's path and the key: a
// misspelt field would otherwise leave its default without a word. The rest still loads.
TEST_F(TemplateLoaderTest, KeysNothingReadsAreReportedWithTheirPath) {
    struct Case {
        const char* tree;
        std::vector<std::string> logged;
    };
    // Keys are matched by exact case, so "Label" is unknown although "label" exists. The third
    // case has one bad key on the object and two on its component, which gives three separate
    // reports. Each entry sets count to 4 properly, to show that the good fields beside a bad one
    // still arrive.
    const Case cases[] = {
        {R"({"name": "R", "components": [{"type": "Gadget", "cont": 3, "count": 4}]})",
         {"lvl.json: R [Gadget]: unknown field \"cont\" is ignored"}},
        {R"({"name": "R", "postion": [1, 2], "components": [{"type": "Gadget", "count": 4}]})",
         {"lvl.json: R: unknown key \"postion\" is ignored"}},
        {R"({"name": "R", "children": [{"name": "Arm", "children": [
              {"name": "Tip", "colour": 1, "components": [{"type": "Gadget", "count": 4,
               "sped": 2, "Label": "x"}]}]}]})",
         {"lvl.json: R/Arm/Tip: unknown key \"colour\" is ignored",
          "lvl.json: R/Arm/Tip [Gadget]: unknown field \"Label\" is ignored",
          "lvl.json: R/Arm/Tip [Gadget]: unknown field \"sped\" is ignored"}},
        // Every key of a correct template is read: nothing to report.
        {R"({"name": "R", "tag": "T", "active": true, "position": [0, 0], "rotation": [0, 0, 0],
             "scale": [1, 1, 1], "children": [], "components": [{"type": "Gadget", "count": 4,
             "speed": 1, "label": "", "offset": [0, 0], "marker": ".", "partner": null,
             "looks": []}]})",
         {}},
    };
    for (const Case& c : cases) {
        bctest::LogCapture log;
        const int errors = eng::Log::ErrorCount();
        GameObject* root =
            eng::TemplateLoader::Instantiate(json::parse(c.tree), nullptr, "lvl.json");
        ASSERT_NE(root, nullptr) << c.tree;
        EXPECT_EQ(root->GetComponentInChildren<Gadget>()->count, 4) << c.tree;
        // Comparing the total catches surplus reports as well, which matching the wanted lines
        // can't. For the correct template the list is empty, so the count has to stay as it was.
        EXPECT_EQ(eng::Log::ErrorCount(), errors + static_cast<int>(c.logged.size())) << c.tree;
        for (const std::string& line : c.logged)
            EXPECT_EQ(log.Matching(line).size(), 1u) << c.tree << "\nwanted: " << line;
    }
}

// A copy reads back every field its original wrote: cloning reports nothing.
TEST_F(TemplateLoaderTest, CloneReportsNoUnknownKeys) {
    GameObject* root = eng::TemplateLoader::Instantiate(tree, nullptr, "test");
    // Taken after the template is loaded, so only errors raised by the clone count.
    const int errors = eng::Log::ErrorCount();
    ASSERT_NE(eng::TemplateLoader::Clone(*root), nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), errors);
}

// Combines three faults in one template, to show that one of them doesn't stop the handling of the
// next.
TEST_F(TemplateLoaderTest, BadFieldsAndUnknownTypesAreLoggedAndSkipped) {
    const int errors = eng::Log::ErrorCount();
    const json bad = json::parse(R"({"name": "R", "components": [
        {"type": "Nope"},
        {"type": "Gadget", "count": "three", "marker": "Missing/Path"}]})");
    GameObject* root = eng::TemplateLoader::Instantiate(bad, nullptr, "bad");
    ASSERT_NE(root, nullptr);
    // The Gadget stands after the unknown type in the list, so finding it shows that loading went
    // on past the bad entry.
    auto* g = root->GetComponent<Gadget>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->count, 7);
    EXPECT_FALSE(g->marker);
    // One error each for the type "Nope", the text given for count and the marker path that leads
    // nowhere.
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 3);
}

}  // namespace
