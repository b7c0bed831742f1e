// The gate kinds' lines: each the first time a view shows its kind, until it has been shown,
// also after the game starts anew.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"
#include "gameplay/StratagemLock.h"
#include "gameplay/StratagemMulti.h"
#include "gameplay/StratagemPortal.h"
#include "gameplay/StratagemReflect.h"
#include "screens/GateTips.h"

namespace {

using QVBaseCore::GateTips;
using Kind = GateTips::Kind;

struct GateTipsTest : ::testing::Test {
    bctest::TempDir dataDir;
    eng::Engine engine;
    GateTipsTest() {
        eng::Application::SetDataPath(dataDir.path());
        eng::PlayerPrefs::Reload();
        engine.SetDrawEnabled(false);
    }
    ~GateTipsTest() override {
        eng::Application::SetDataPath("");
        eng::PlayerPrefs::Reload();
    }
    // A view holding a gate of each named kind ("lock", "reflect", "portal", "band",
    // "multi"); a name ending in '-' is an inactive one.
    eng::GameObject* View(std::initializer_list<std::string> gates) {
        eng::GameObject* view = eng::GameObject::Create("View");
        for (std::string g : gates) {
            const bool inactive = g.back() == '-';
            if (inactive) g.pop_back();
            eng::GameObject* o = eng::GameObject::Create(g, eng::GameObject::Create("Row", view));
            if (g == "lock") o->AddComponent<QVBaseCore::StratagemLock>();
            if (g == "reflect") o->AddComponent<QVBaseCore::StratagemReflect>();
            if (g == "portal") o->AddComponent<QVBaseCore::StratagemPortal>();
            if (g == "multi") o->AddComponent<QVBaseCore::StratagemMulti>();
            if (g == "band") o->SetTag("Multi");
            if (inactive) o->SetActive(false);
        }
        return view;
    }
};

TEST_F(GateTipsTest, EachKindIsExplainedUntilItsLineHasBeenShown) {
    struct Case {
        const char* what;
        std::initializer_list<std::string> gates;
        std::vector<Kind> unseen;
        bool shown;  // the lines came up before the view ended
    };
    const Case cases[] = {
        {"numbered gates need no line", {"multi"}, {}, true},
        {"a hidden gate isn't shown", {"lock-"}, {}, true},
        {"two new kinds, in kind order",
         {"portal", "lock", "lock"},
         {Kind::Lock, Kind::Portal},
         false},
        {"lines cut short come again", {"portal", "lock"}, {Kind::Lock, Kind::Portal}, true},
        {"a seen kind again, one new", {"lock", "band"}, {Kind::MultiBand}, true},
        {"all seen", {"portal", "band", "lock"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Kind> unseen = GateTips::Unseen(*View(c.gates));
        EXPECT_EQ(unseen, c.unseen);
        if (c.shown)
            for (Kind k : unseen) GateTips::MarkSeen(k);
    }
    // Kept in the store: a new start of the game remembers them.
    eng::PlayerPrefs::Reload();
    EXPECT_EQ(GateTips::Unseen(*View({"lock", "reflect", "portal"})),
              std::vector<Kind>{Kind::Reflect});
    GateTips::MarkSeen(Kind::Reflect);
    EXPECT_EQ(eng::PlayerPrefs::GetInt(GateTips::kKey), 0b1111);
    for (int k = 0; k < GateTips::kKinds; ++k)
        EXPECT_STRNE(GateTips::Line(static_cast<Kind>(k)), "");
}

}  // namespace
