/*
 * Checks that component classes can be found by name, that their fields survive being written and
 * read, and that screens agree with their templates. ProgramTypes lists the registered names, and
 * the parameterised suite runs once for each: the fixture creates the component, FieldPoker
 * changes its fields through Reflect, and the tests compare the JSON written from it with that of
 * a re-read or cloned component. A component added to the program's registration is thus covered
 * without a new test. The last test walks the screen table and matches handler names in both
 * directions.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "app/host/GameComponents.h"
#include "engine/assets/Asset.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/JsonFieldWriter.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIHandlers.h"
#include "fixtures/TestSupport.h"
#include "screens/ScreenRegistration.h"
#include "ui/ScreenFramework.h"
#include "ui/UIType.h"

namespace {

using eng::GameObject;
using nlohmann::json;

namespace first {
struct Probe : eng::Component {
    BC_COMPONENT(Probe)
};
}  // namespace first
namespace second {
// States the same name as first::Probe but is an unrelated class, which is the clash the registry
// has to refuse.
struct Probe : eng::Component {
    BC_COMPONENT(Probe)
};
}  // namespace second
// Inherits its base's name without stating one of its own.
struct QuietProbe : first::Probe {};

// Checked at compile time: a class counts as named only if it states the name itself. An inherited
// name would make a subclass report its base's name.
static_assert(eng::NamedComponent<first::Probe>);
static_assert(!eng::NamedComponent<QuietProbe>, "a subclass must state its own name");
static_assert(!eng::NamedComponent<eng::Component>);

TEST(ComponentRegistryTest, OneNameBelongsToOneClass) {
    eng::ComponentRegistry registry;
    registry.Register<first::Probe>();
    // Registering the same class again has to be harmless, because the fixture below fills the
    // global registry anew for every test.
    EXPECT_NO_THROW(registry.Register<first::Probe>());
    EXPECT_THROW(registry.Register<second::Probe>(), std::logic_error);
    // The cast shows that the refused second class didn't replace the first. The exact list of
    // names below shows that neither the repeat nor the refusal left an extra entry.
    EXPECT_NE(dynamic_cast<first::Probe*>(registry.Create("Probe").get()), nullptr);
    EXPECT_EQ(registry.Create("Nothing"), nullptr);
    EXPECT_EQ(registry.Names(), std::vector<std::string>{"Probe"});
}

// Every type the program registers, filled the way the program fills the global registry.
std::vector<std::string> ProgramTypes() {
    // A registry of its own, because gtest asks for the parameter values before any fixture has
    // run and filled the global one.
    eng::ComponentRegistry registry;
    eng::RegisterEngineComponents(registry);
    QVBaseCore::RegisterGameComponents(registry);
    return registry.Names();
}

// Sets every field to a value unlike any default: numbers count up, flags flip, texts and
// points are made up, references point at `target` where their type allows it. Assets keep
// their values (they need files to load).
class FieldPoker final : public eng::FieldVisitor {
  public:
    explicit FieldPoker(GameObject* target) : target_(target) {}
    // Goes up by one per visited field, whatever its kind. The tests compare it with the number of
    // keys written, so each override has to call Next exactly once.
    int count = 0;

    void Field(const char*, int& v) override { v = 40 + Next(); }
    // Gives 0.75, 1.25, 1.75 and so on. These are exact in binary, so comparing for equality after
    // a round trip is sound.
    void Field(const char*, float& v) override { v = 0.25f + 0.5f * static_cast<float>(Next()); }
    void Field(const char*, bool& v) override {
        Next();
        v = !v;
    }
    void Field(const char*, std::string& v) override { v = "poked" + std::to_string(Next()); }
    void Field(const char*, eng::Vec3& v) override {
        Next();
        v = Point();
    }
    void Field(const char*, eng::Color& v) override {
        // Steps of 1/8 keep the channels within 0 to 1 and exact: the ninth field gives 9 % 8 = 1,
        // so red is 0.125 and blue 0.875.
        const float f = 0.125f * static_cast<float>(Next() % 8);
        v = eng::Color{f, 0.5f, 1 - f, 0.75f};
    }
    void Field(const char*, std::vector<eng::Vec3>& v) override {
        Next();
        v = {Point(), Point()};
    }
    void RefField(const char*, eng::RefSlot slot) override {
        Next();
        slot.set(target_);
    }
    void RefListField(const char*, std::vector<eng::RefSlot>& slots,
                      std::function<eng::RefSlot(size_t)> grow) override {
        Next();
        // Redirects the slots already there, then asks for one more than that, so a list that is
        // empty by default gets an entry to write too.
        for (eng::RefSlot& s : slots) s.set(target_);
        grow(slots.size() + 1).set(target_);
    }
    // Counted although left unchanged, since the writer is expected to produce a key for it as
    // well.
    void AssetField(const char*, eng::AssetSlot) override { Next(); }

    using FieldVisitor::Field;

  private:
    int Next() { return ++count; }
    // Uses a counter of its own, so a list that takes two points still counts as one field. The
    // first point is (1, -1, 0.5).
    eng::Vec3 Point() {
        const float f = static_cast<float>(++points_);
        return {f, -f, 0.5f * f};
    }
    GameObject* target_;
    int points_ = 0;
};

json Fields(eng::Component& c, const GameObject& root) {
    json out;
    std::vector<GameObject*> external;
    // References are written relative to root, and a target outside it would land in external.
    // That is why the JSON of two separate objects can be compared directly.
    eng::JsonFieldWriter writer(out, &root, external);
    c.Reflect(writer);
    EXPECT_TRUE(external.empty()) << "a poked reference left the object";
    return out;
}

// Builds an inactive object (no component wakes) holding a poked instance of the type, with
// a child "Target" for its references to point at.
struct RegisteredComponent : ::testing::TestWithParam<std::string> {
    eng::Engine engine;
    GameObject* root = nullptr;
    eng::Component* component = nullptr;
    int poked = 0;

    RegisteredComponent() {
        eng::Resources::SetRoot(BC_SOURCE_ASSETS);
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
        root = GameObject::Create("Original");
        // Has to come before Attach: on an active object the component could wake with poked or
        // half-set fields.
        root->SetActive(false);
        GameObject* target = GameObject::Create("Target", root);
        auto made = eng::ComponentRegistry::Global().Create(GetParam());
        // A constructor can't use gtest's fatal assertions, so a failed creation leaves component
        // null and each test asserts on it first.
        if (!made) return;
        component = root->Attach(std::move(made));
        FieldPoker poker(target);
        component->Reflect(poker);
        poked = poker.count;
    }
};

TEST_P(RegisteredComponent, ReportsItsNameAndReadsBackEveryField) {
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->TypeName(), GetParam());

    bctest::LogCapture log;
    const json written = Fields(*component, *root);
    // A repeated key overwrites the earlier one in a JSON object, so two fields of one name make
    // the object smaller than the count of visited fields.
    EXPECT_EQ(written.size(), static_cast<size_t>(poked)) << "two fields share a name";
    auto fresh = eng::ComponentRegistry::Global().Create(GetParam());
    GameObject* other = GameObject::Create("Original");
    other->SetActive(false);
    // The new object needs a child of the same name, or the written reference paths would find
    // nothing to point at.
    GameObject::Create("Target", other);
    eng::Component* read = other->Attach(std::move(fresh));
    eng::JsonFieldReader reader(written, other, "poked " + GetParam());
    read->Reflect(reader);
    // Writing the re-read component again exposes a field that was lost: it would still hold its
    // default, which the poked value was chosen to differ from.
    EXPECT_EQ(Fields(*read, *other), written);
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // result.
    EXPECT_TRUE(log.Matching("[error]").empty()) << log.Matching("[error]").front();
}

TEST_P(RegisteredComponent, SurvivesAClone) {
    ASSERT_NE(component, nullptr);
    GameObject* copy = eng::TemplateLoader::Clone(*root);
    ASSERT_NE(copy, nullptr);
    eng::Component* kept = nullptr;
    for (auto& c : copy->components())
        if (c->TypeName() == GetParam()) kept = c.get();
    ASSERT_NE(kept, nullptr) << "the copy lost its " << GetParam();
    // Equality also covers references: one still pointing at the original's Target would lie
    // outside the copy and be caught in Fields.
    EXPECT_EQ(Fields(*kept, *copy), Fields(*component, *root));
}

// The type name becomes the test's suffix, so it has to be unique and made of letters, digits and
// underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(EveryType, RegisteredComponent, ::testing::ValuesIn(ProgramTypes()),
                         [](const auto& info) { return info.param; });

// The handler names a template's events bind ("onClick": "OnAgainButtonEvent").
void CollectHandlerNames(const json& tree, std::set<std::string>& names) {
    // Only string values under keys beginning with "on" or "On" are taken, and keys ending in
    // "Target" are left out: "onClick" adds its value, "onClickTarget" doesn't. A component field
    // that merely starts this way and holds text would be taken for a handler too.
    for (const json& c : tree.value("components", json::array()))
        for (const auto& [key, value] : c.items())
            if (value.is_string() && (key.starts_with("on") || key.starts_with("On")) &&
                !key.ends_with("Target"))
                names.insert(value.get<std::string>());
    for (const json& child : tree.value("children", json::array()))
        CollectHandlerNames(child, names);
}

// Each screen kind names a registered screen class, and its template carries that screen. The
// handlers its template binds are the screen's own or every screen's, and each handler the
// screen offers is bound there: a name misspelt on either side fails.
TEST(ScreenTableTest, EveryScreenTemplateHoldsTheScreenOfItsNameAndBindsItsHandlers) {
    eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
    QVBaseCore::RegisterGameComponents(eng::ComponentRegistry::Global());
    eng::Resources::SetRoot(BC_SOURCE_ASSETS);
    std::set<std::string> everyScreen;
    for (const auto& handler : QVBaseCore::ScreenFrameworkHandlers())
        everyScreen.insert(handler.name());
    const auto& screens = QVBaseCore::ScreenRegistration::All();
    // The loop pairs both tables by index, so unequal sizes must stop the test before it reads
    // past the shorter one.
    ASSERT_EQ(screens.size(), QVBaseCore::AllUITypes().size());
    for (size_t i = 0; i < screens.size(); ++i) {
        const std::string name = QVBaseCore::UITypeName(QVBaseCore::AllUITypes()[i]);
        SCOPED_TRACE(name);
        EXPECT_EQ(screens[i]->name(), name);
        EXPECT_TRUE(eng::ComponentRegistry::Global().Has(name));
        auto asset = eng::Resources::Load<eng::TemplateAsset>(QVBaseCore::kUITemplateFolder + name);
        ASSERT_NE(asset, nullptr);
        bool found = false;
        // Looks at the root object's components only: a screen component placed on a child
        // wouldn't count.
        for (const json& c : asset->tree().value("components", json::array()))
            found = found || c.value("type", "") == name;
        EXPECT_TRUE(found);

        std::set<std::string> bound, offered;
        CollectHandlerNames(asset->tree(), bound);
        for (const auto& handler : screens[i]->handlers()) {
            offered.insert(handler.name());
            EXPECT_TRUE(eng::UIHandlers::Has(handler.name())) << handler.name();
            EXPECT_TRUE(bound.count(handler.name())) << handler.name() << " is bound nowhere";
        }
        // Shared handlers are allowed here but not required, so a template may leave them unbound.
        // The screen's own must all be bound, as checked above.
        for (const std::string& handler : bound)
            EXPECT_TRUE(offered.count(handler) || everyScreen.count(handler))
                << "the template binds " << handler << ", which the screen doesn't offer";
    }
}

}  // namespace
