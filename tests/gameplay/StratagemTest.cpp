/*
 * Checks what each kind of gate does to a ball, to its own label and to the ball totals. Gates are
 * built in code under the top view of a placed level, and most tests call OnTriggerEnter directly
 * with a ball's collider, so no physics contact is needed. Labels appear when the top view's show
 * event is posted on the event bus, which the gates observe. A sliding gate also needs its markers
 * set and one frame run before it moves. The last test builds its gates from JSON templates
 * instead, to check how a stated kind is read.
 */
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/TemplateLoader.h"
#include "engine/render/ShapeRenderer.h"
#include "gameplay/GameplayFixture.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemLock.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "gameplay/StratagemPortal.h"
#include "gameplay/StratagemReflect.h"

namespace gptest {
namespace {

struct StratagemTest : GameplayFixture {
    Level level = PlaceLevel();
    // The level is placed by its member initializer, before this body runs, so the clear removes
    // the events that placing it posted.
    StratagemTest() { events.Clear(); }

    // Builds a gate with a trigger box under the top view. The destination is set after the
    // component is added but before any frame runs, so it is in place by the time the gate starts.
    template <class Gate>
    Gate* MakeGate(int destination, eng::Vec3 at = {}) {
        eng::GameObject* go = Make("Gate", at, &level.top.root->transform());
        auto* c = go->AddComponent<eng::BoxCollider>();
        c->isTrigger = true;
        auto* gate = go->AddComponent<Gate>();
        gate->mDestination = destination;
        return gate;
    }
    // Posts the event that announces a top view. Call it after making the gate, since a gate made
    // later has missed the post.
    static void ShowLabels() {
        EventManager::instance().PostNotification(NotificationKey::OnTopViewShow);
    }
};

TEST_F(StratagemTest, AMultiGateTurnsOneBallIntoThree) {
    auto* gate = MakeGate<StratagemMulti>(2);
    ShowLabels();
    EXPECT_TRUE(gate->LabelShown());
    EXPECT_EQ(gate->LabelText(), "x2");

    Ball* b = Launch();
    const int total = balls->mCurrentTotalBall;
    // Destination 2 adds two balls to the one that entered: 1 + 2 = 3 in play, and the total rises
    // by 2 because the first ball was already counted.
    gate->OnTriggerEnter(ColliderOf(b));
    EXPECT_EQ(balls->InPlayCount(), 3u);
    EXPECT_EQ(balls->mCurrentTotalBall, total + 2);

    Ball* made = balls->_onUseBalls.back().Get();
    made->isCanCreatNew = true;  // even free to multiply, the gate that made it refuses it
    gate->OnTriggerEnter(ColliderOf(made));
    EXPECT_EQ(balls->InPlayCount(), 3u);
}

TEST_F(StratagemTest, ADecreaseGateTakesItsNumberOfBallsThenDisappears) {
    auto* gate = MakeGate<StratagemDecrease>(3);
    ShowLabels();
    EXPECT_EQ(gate->LabelText(), "-3");
    std::vector<Ball*> stream;
    // Five balls against a gate of 3, so two must be left when the gate is used up.
    for (int i = 0; i < 5; ++i) stream.push_back(Launch());

    gate->OnTriggerEnter(ColliderOf(stream[0]));
    EXPECT_TRUE(InFree(stream[0]));
    EXPECT_EQ(balls->mCurrentTotalBall, 4);
    // The label shows how many balls the gate will still take: 3 - 1 = 2.
    EXPECT_EQ(gate->LabelText(), "-2");
    EXPECT_TRUE(gate->LabelShown());

    gate->OnTriggerEnter(ColliderOf(stream[1]));
    gate->OnTriggerEnter(ColliderOf(stream[2]));
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    EXPECT_FALSE(gate->LabelShown());
    EXPECT_EQ(balls->mCurrentTotalBall, 2);

    // The handler is called directly, so an inactive gate is still reached here and has to refuse
    // the ball itself.
    gate->OnTriggerEnter(ColliderOf(stream[3]));  // passes where the gate was
    EXPECT_FALSE(InFree(stream[3]));
    EXPECT_EQ(balls->mCurrentTotalBall, 2);
    // Balls taken by a gate are neither counted as hidden nor treated as a failed level while
    // others are still in play.
    EXPECT_EQ(balls->_hiddenCount, 0);
    EXPECT_FALSE(balls->failedInPlay);
}

TEST_F(StratagemTest, GatesIgnoreBodiesThatAreNotBalls) {
    auto* multi = MakeGate<StratagemMulti>(2);
    auto* decrease = MakeGate<StratagemDecrease>(2);
    auto* none = MakeGate<StratagemDecrease>(0);
    Ball* b = Launch();
    Launch();
    none->OnTriggerEnter(ColliderOf(b));
    EXPECT_FALSE(InFree(b)) << "a Decrease gate of 0 never takes a ball";
    // The object and its collider stay the same and only the tag changes, so the tag alone decides
    // whether a gate treats a body as a ball.
    b->gameObject()->SetTag("Untagged");
    multi->OnTriggerEnter(ColliderOf(b));
    decrease->OnTriggerEnter(ColliderOf(b));
    // Had the Multi gate acted there would be 2 + 2 = 4 in play, had the Decrease gate acted 1,
    // and with both 3.
    EXPECT_EQ(balls->InPlayCount(), 2u);
    EXPECT_EQ(decrease->_CurrentCount, 0);
}

TEST_F(StratagemTest, AMoveGateSlidesBetweenItsMarkersUntilABallEnters) {
    auto* gate = MakeGate<StratagemMove>(1, {0, 1, 0});
    // The markers sit at y = 5 and the gate at y = 1, so a slide that copied more than x from them
    // would show.
    gate->mLeftMaxPos.Reset(&Make("L", {-1, 5, 0}, &level.top.root->transform())->transform());
    gate->mRightMaxPos.Reset(&Make("R", {1.5f, 5, 0}, &level.top.root->transform())->transform());
    gate->mMoveTime = 1;
    Frames(1);  // Start
    eng::Transform& t = gate->transform();
    // Starting moves the gate from its authored x of 0 to the left marker.
    EXPECT_FLOAT_EQ(t.position().x, -1);
    EXPECT_FLOAT_EQ(t.position().y, 1) << "only x is moved";
    ShowLabels();
    EXPECT_EQ(gate->LabelText(), "x1");
    // Where it will be, by the slide's rule: forward, at the far end, on the way back.
    for (const auto& [after, x] :
         {std::pair{0.5f, 0.25f}, {1.0f, 1.5f}, {1.5f, 0.25f}, {2.0f, -1.0f}, {2.2f, -0.5f}})
        EXPECT_NEAR(gate->PositionAfter(after), x, 0.05f) << after;

    Seconds(0.5);
    EXPECT_NEAR(t.position().x, 0.25f, 0.03f) << "linear";
    EXPECT_NEAR(gate->PositionAfter(1), 0.25f, 0.03f) << "half a slide on, coming back";
    Seconds(0.5);
    EXPECT_NEAR(t.position().x, 1.5f, 1e-3);
    Seconds(1);
    EXPECT_NEAR(t.position().x, -1, 1e-3);
    // A quarter of a second into a new trip the gate is between its ends, near -1 + 0.25 * 2.5 =
    // -0.375, so the ball meets it in mid-slide.
    Seconds(0.25);
    const float where = t.position().x;

    Ball* b = Launch();
    gate->OnTriggerEnter(ColliderOf(b));
    // Destination 1 adds one ball to the one that entered.
    EXPECT_EQ(balls->InPlayCount(), 2u) << "it multiplies like a Multi gate";
    Seconds(1.5);
    EXPECT_FLOAT_EQ(t.position().x, where);
    EXPECT_FALSE(gate->IsSliding());
    // A gate still sliding would answer about 0.875: 0.25 s back to the left end, then 0.75 s out
    // again, -1 + 0.75 * 2.5.
    EXPECT_FLOAT_EQ(gate->PositionAfter(1), where) << "stopped for good";
}

// Its path is drawn, from end to end, under it and beside it: the rail stays where it is while
// the gate slides.
TEST_F(StratagemTest, AMoveGateDrawsItsPathFromEndToEnd) {
    auto* gate = MakeGate<StratagemMove>(2, {0, 1, 0});
    gate->gameObject()->GetComponent<eng::BoxCollider>()->size = {0.8f, 0.4f, 0};
    auto* look = gate->gameObject()->AddComponent<eng::ShapeRenderer>();
    // The gate's own colour and sorting order are set before it starts, because the rail is drawn
    // at that moment and is compared with them below.
    look->color = {0.6f, 0.77f, 1, 1};
    look->sortingOrder = 2;
    gate->mLeftMaxPos.Reset(&Make("L", {-2, 1, 0}, &level.top.root->transform())->transform());
    gate->mRightMaxPos.Reset(&Make("R", {1, 1, 0}, &level.top.root->transform())->transform());
    EXPECT_EQ(gate->track(), nullptr) << "drawn once it starts";
    Frames(1);
    const eng::GameObject* track = gate->track();
    ASSERT_NE(track, nullptr);
    // As a child of the gate the rail would ride along with it.
    EXPECT_NE(track->parent(), gate->gameObject());
    const auto* rail = track->GetComponent<eng::ShapeRenderer>();
    ASSERT_NE(rail, nullptr);
    // The middle between the markers: (-2 + 1) / 2 = -0.5.
    EXPECT_NEAR(track->transform().position().x, -0.5f, 1e-5);
    EXPECT_NEAR(track->transform().position().y, 1, 1e-5);
    // The markers are 3 apart and the gate is 0.8 wide, with half of it reaching past each marker:
    // 3 + 0.8 = 3.8.
    EXPECT_NEAR(rail->size.x, 3.8f, 1e-5) << "from the gate's outer edge at one end to the other";
    EXPECT_LT(rail->color.a, 0.5f) << "faint";
    EXPECT_LT(rail->sortingOrder, look->sortingOrder) << "behind the gate";
    Seconds(0.7);
    EXPECT_NEAR(track->transform().position().x, -0.5f, 1e-5);

    // Without both markers there is no path to draw, and no slide.
    auto* stuck = MakeGate<StratagemMove>(2, {0, -1, 0});
    Frames(1);
    EXPECT_EQ(stuck->track(), nullptr);
}

TEST_F(StratagemTest, AGateLeavesTheBusAndItsLabelWhenItGoes) {
    auto* gate = MakeGate<StratagemMulti>(3);
    ShowLabels();
    // Switching the gate off has to hide its label at once, without waiting for a frame.
    gate->gameObject()->SetActive(false);
    EXPECT_FALSE(gate->LabelShown());
    eng::GameObject::Destroy(gate->gameObject());
    Frames(1);
    // at() throws if the event has no entry, so the test counts on the entry outlasting this gate.
    const auto& entry =
        EventManager::instance().Events.at(std::string(NotificationKey::OnTopViewShow));
    // The gate is destroyed by now. Its pointer is only compared as an address and must not be
    // dereferenced.
    EXPECT_EQ(std::count(entry.observers.begin(), entry.observers.end(), gate), 0);
    ShowLabels();  // must not reach the destroyed gate
}

// A template states a gate's kind beside its type; a number that is another kind's is
// reported with the template and the object's path, and the gate keeps its class's kind. A
// gate made in code is its class's kind too.
TEST_F(StratagemTest, AGateOfTheWrongKindInATemplateIsReported) {
    // Keep the rows in the order of the kinds' numbers, 0 to 5: the loop below uses a kind's
    // number as an index into this table.
    struct Case {
        const char* type;
        StratagemType kind;
        const char* described;
    } cases[] = {{"StratagemMulti", StratagemType::Multi, "0 (Multi)"},
                 {"StratagemDecrease", StratagemType::Decrease, "1 (Decrease)"},
                 {"StratagemMove", StratagemType::Move, "2 (Move)"},
                 {"StratagemPortal", StratagemType::Portal, "3 (Portal)"},
                 {"StratagemReflect", StratagemType::Reflect, "4 (Reflect)"},
                 {"StratagemLock", StratagemType::Lock, "5 (Lock)"}};
    eng::GameObject* holder = Make("Holder");
    holder->SetActive(false);  // fields are read, nothing wakes
    // Loads a view holding one gate two levels down and returns that gate. A null kind leaves
    // mType out of the template, as when an author doesn't state it.
    auto load = [&](const Case& c, const nlohmann::json& stated) {
        nlohmann::json gate = {{"type", c.type}, {"mDestination", 3}};
        if (!stated.is_null()) gate["mType"] = stated;
        const nlohmann::json view = {
            {"name", "View"},
            {"children",
             {{{"name", "Gates"}, {"children", {{{"name", "Gate"}, {"components", {gate}}}}}}}}};
        // The last argument is the template name that opens the report, before the object's path.
        eng::GameObject* root = eng::TemplateLoader::Instantiate(view, holder, "Level-T");
        return root->child(0)->child(0)->GetComponent<StratagemBase>();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const int own = static_cast<int>(c.kind);
        // Both quiet cases: the class's own number is stated, or none is.
        for (const nlohmann::json& stated : {nlohmann::json(own), nlohmann::json()}) {
            bctest::LogCapture log;
            const StratagemBase* gate = load(c, stated);
            EXPECT_EQ(gate->mType, c.kind);
            EXPECT_EQ(gate->mDestination, 3);
            // The message after the check is evaluated only when it fails, so front() isn't called
            // on an empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        }
        // Takes the following kind as the wrong one; for Lock, (5 + 1) % 6 wraps round to Multi.
        const Case& next = cases[(own + 1) % 6];
        for (const auto& [other, described] :
             {std::pair{static_cast<int>(next.kind), next.described},
              std::pair{9, "9 (no kind)"}}) {
            bctest::LogCapture log;
            const StratagemBase* gate = load(c, other);
            EXPECT_EQ(gate->mType, c.kind);
            EXPECT_EQ(gate->mDestination, 3) << "the rest of the gate still loads";
            const std::vector<std::string> lines = log.Lines();
            // Stops here on a mismatch, since the next check reads the first line.
            ASSERT_EQ(lines.size(), 1u);
            // For a Multi gate that states 1, the text names 1 (Decrease) as what was found and 0
            // (Multi) as the kind it keeps.
            EXPECT_EQ(lines[0], std::string("[error] Level-T: View/Gates/Gate [") + c.type +
                                    "]: field \"mType\" is " + described + ", but a " + c.type +
                                    " is kind " + c.described + ", which it keeps");
        }
    }
    EXPECT_EQ(MakeGate<StratagemDecrease>(2)->mType, StratagemType::Decrease);
    EXPECT_EQ(MakeGate<StratagemMove>(2)->mType, StratagemType::Move);
}

}  // namespace
}  // namespace gptest
