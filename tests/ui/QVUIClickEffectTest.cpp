/*
 * Checks the ripple that each pointer press plays in the running start scene, and the pool its
 * instances come from. Active children of the effects node are the ripples playing; the idle ones
 * are counted in the CanUse map of QVEffictManager. A press takes an idle instance or gets a new
 * one, and the instance goes back to the idle list when its ripple ends. The tests push pointer
 * events, step frames and compare both counts.
 */
#include <vector>

#include "effects/QVEffictManager.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/MainUI.h"
#include "screens/StartSceneFixture.h"
#include "ui/QVUIClickEffect.h"

namespace sctest {
namespace {

struct QVUIClickEffectTest : StartSceneFixture {
    eng::GameObject* effects = nullptr;

    void SetUp() override {
        ASSERT_TRUE(WaitForLevel());
        effects = UIManager::Instance()->gameObject()->Find("SafeArea/Effects");
        ASSERT_TRUE(effects);
    }

    // The ripples showing: the active instances under the effects node.
    std::vector<eng::GameObject*> Playing() const {
        std::vector<eng::GameObject*> out;
        for (size_t i = 0; i < effects->childCount(); ++i)
            if (effects->child(i)->activeSelf()) out.push_back(effects->child(i));
        return out;
    }
    static size_t Idle() {
        // A missing key and an empty list both mean that nothing is idle, so both give 0.
        const auto& idle = QVEffictManager::instance().CanUse();
        auto it = idle.find(QVUIClickEffect::kEffectName);
        return it == idle.end() ? 0 : it->second.size();
    }
    // A ripple plays where the effects node is, above the screens.
    static void CheckPlaying(eng::GameObject& ripple) {
        EXPECT_EQ(ripple.name(), QVUIClickEffect::kEffectName);
        EXPECT_EQ(ripple.transform().localPosition(), eng::Vec3(0, 0, 0));
        // Without this check, a ripple with no children would pass the loop below untested.
        ASSERT_GT(ripple.childCount(), 0u);
        for (size_t i = 0; i < ripple.childCount(); ++i) {
            auto* ps = ripple.child(i)->GetComponent<eng::ParticleSystem>();
            ASSERT_TRUE(ps) << ripple.child(i)->name();
            EXPECT_EQ(ps->sortingOrder, QVUIClickEffect::kEffectOrder);
            EXPECT_TRUE(ps->isPlaying()) << ps->gameObject()->name();
            EXPECT_TRUE(ps->InCanvas()) << ps->gameObject()->name();
        }
    }
};

TEST_F(QVUIClickEffectTest, EveryPressPlaysOneRippleFromThePoolAndItReturnsWhenItEnds) {
    MainUI* main = OpenScreen<MainUI>(UIType::MainUI);
    ASSERT_TRUE(main && main->mSettingButton);
    eng::Vec3 overButton;
    // The button may not be reachable right after the screen opens, so the test runs on until
    // AutoPlayer finds a point on it.
    ASSERT_TRUE(
        RunUntil([&] { return AutoPlayer::ButtonPoint(*main->mSettingButton, overButton); }, 3));

    struct Case {
        const char* what;
        eng::Vec3 at;
        bool release;
    } cases[] = {
        {"tap in the play area", AutoPlayer::kPlayAreaPoint, true},
        {"press held in a corner", {10, 950, 0}, false},
        {"tap over a button", overButton, true},
    };
    eng::GameObject* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no ripple showing, so the single one found later belongs to this
        // press.
        ASSERT_TRUE(Playing().empty());
        input->Push({eng::PointerEvent::Type::Down, c.at.x, c.at.y});
        // For a tap, both events go into the same frame; the press must still play its ripple.
        if (c.release) input->Push({eng::PointerEvent::Type::Up, c.at.x, c.at.y});
        Frames(1);
        const auto playing = Playing();
        ASSERT_EQ(playing.size(), 1u);
        CheckPlaying(*playing[0]);
        // Later presses reuse the instance the first one left idle.
        if (!first) first = playing[0];
        EXPECT_EQ(playing[0], first);
        // While it plays, the instance is out of the idle list, so no other press can be given it.
        EXPECT_EQ(Idle(), 0u);

        Frames(5);  // a held or resting pointer plays nothing more
        EXPECT_EQ(Playing().size(), 1u);
        ASSERT_TRUE(RunUntil([&] { return Playing().empty(); }, 2)) << "the ripple never ended";
        // Still 1 in the later cases: the same instance comes back and the pool doesn't grow.
        EXPECT_EQ(Idle(), 1u);
        // The held press is released only now, after its ripple has ended, so a ripple caused by
        // the release would stand alone and be seen.
        if (!c.release) {
            input->Push({eng::PointerEvent::Type::Up, c.at.x, c.at.y});
            Frames(1);
            EXPECT_TRUE(Playing().empty()) << "a release plays no ripple";
        }
    }
}

TEST_F(QVUIClickEffectTest, QuickPressesOverlapWithAnInstanceEachAndAllReturn) {
    Tap(AutoPlayer::kPlayAreaPoint);
    // Two frames are far too few for the first ripple to end, so the second tap finds nothing idle
    // and needs its own instance.
    Frames(2);
    Tap(AutoPlayer::kPlayAreaPoint);
    EXPECT_EQ(Playing().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return Playing().empty(); }, 2));
    EXPECT_EQ(Idle(), 2u);
}

}  // namespace
}  // namespace sctest
