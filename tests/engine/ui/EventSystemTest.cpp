/*
 * Feeds pointer events to the UI and checks which handlers receive them, and in what order. At
 * turns a canvas point into input pixels, pushes one event and runs a frame, so each event is
 * handled before the next. Recorder components append words such as "Front:down" to the fixture's
 * log, which the tests compare whole. Later tests use buttons and triggers whose handlers are
 * callbacks or names registered with UIHandlers. As the log belongs to the fixture, it can still
 * be read after a target is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIFixture.h"
#include "engine/ui/UIHandlers.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::PointerEvent;
using eng::Vec3;

// Writes every event it receives as one word.
class Recorder : public eng::Component,
                 public eng::IPointerDownHandler,
                 public eng::IPointerUpHandler,
                 public eng::IPointerClickHandler,
                 public eng::IPointerExitHandler,
                 public eng::IBeginDragHandler,
                 public eng::IDragHandler,
                 public eng::IEndDragHandler {
  public:
    // Must be set before the first event, since Note writes through it; Target points it to the
    // fixture's log.
    std::vector<std::string>* log = nullptr;
    void Note(const std::string& what) { log->push_back(gameObject()->name() + ":" + what); }
    void OnPointerDown(eng::PointerEventData&) override { Note("down"); }
    void OnPointerUp(eng::PointerEventData&) override { Note("up"); }
    void OnPointerClick(eng::PointerEventData&) override { Note("click"); }
    void OnPointerExit(eng::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(eng::PointerEventData&) override { Note("begin"); }
    void OnDrag(eng::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(eng::PointerEventData&) override { Note("end"); }
};

class EventSystemTest : public UIFixture {
  protected:
    std::vector<std::string> log;

    eng::GameObject* Target(eng::GameObject* parent, const char* name, Vec3 size, Vec3 pos = {}) {
        eng::GameObject* go = Element(parent, name, size, pos);
        go->AddComponent<eng::Image>();
        go->AddComponent<Recorder>()->log = &log;
        return go;
    }
    void At(PointerEvent::Type type, Vec3 canvas) {
        const Vec3 s = Screen(canvas.x, canvas.y);
        Push(type, s.x, s.y);
        Frame();
    }
};

TEST_F(EventSystemTest, ATapIsDownUpClickThenExitOnTheTopmostTarget) {
    Target(root, "Back", {600, 600});
    Target(root, "Front", {200, 200});
    At(PointerEvent::Type::Down, {0, 0});
    At(PointerEvent::Type::Up, {0, 0});
    // Back lies under the same point and gets nothing. The release ends the pointer's stay, so
    // exit follows without a move.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Front:down", "Front:up", "Front:click", "Front:exit"}));
}

TEST_F(EventSystemTest, EventsGoUpToTheFirstAncestorThatHandlesThem) {
    eng::GameObject* card = Target(root, "Card", {400, 400});
    // Icon is on top but has no pointer handlers, so the events climb to Card, which logs them
    // under its own name.
    Element(card, "Icon", {100, 100})->AddComponent<eng::Image>();
    At(PointerEvent::Type::Down, {0, 0});
    At(PointerEvent::Type::Up, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Card:down", "Card:up", "Card:click", "Card:exit"}));
}

TEST_F(EventSystemTest, MovingPastTheThresholdDragsAndADragIsNoClick) {
    Target(root, "Area", {1080, 1920});
    At(PointerEvent::Type::Down, {0, 0});
    At(PointerEvent::Type::Move, {6, 0});  // 3 input pixels: still a press
    At(PointerEvent::Type::Move, {40, 0});
    At(PointerEvent::Type::Move, {80, 0});
    At(PointerEvent::Type::Up, {80, 0});
    // The move to 40 is 20 input pixels from the press and passes the threshold, so it gives both
    // begin and drag; the move to 80 gives just a drag. The release sends up before end and leaves
    // out the click.
    EXPECT_EQ(log, (std::vector<std::string>{"Area:down", "Area:begin", "Area:drag", "Area:drag",
                                             "Area:up", "Area:end", "Area:exit"}));
}

TEST_F(EventSystemTest, LeavingThePressedTargetExitsItAndReleasingElsewhereClicksNothing) {
    Target(root, "Button", {200, 200});
    At(PointerEvent::Type::Down, {0, 0});
    // The button reaches 100 from the centre, so this move leaves it and starts the drag at once:
    // exit comes first, then begin and drag.
    At(PointerEvent::Type::Move, {0, 150});
    At(PointerEvent::Type::Move, {0, 300});
    At(PointerEvent::Type::Up, {0, 300});
    // The recorder also handles drags, so the move drags it; nothing clicks.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Button:down", "Button:exit", "Button:begin", "Button:drag",
                                        "Button:drag", "Button:up", "Button:end"}));
}

TEST_F(EventSystemTest, AHigherLayerWinsOverALaterSibling) {
    eng::GameObject* modal = Element(root, "Modal", {1080, 1920});
    auto* c = modal->AddComponent<eng::Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = 400;
    modal->AddComponent<eng::GraphicRaycaster>();
    Target(modal, "Dialog", {300, 300});
    Target(root, "Later", {300, 300});
    At(PointerEvent::Type::Down, {0, 0});
    // Later is the last sibling at the same place, but Dialog's canvas sorts at 400 and so takes
    // the press.
    EXPECT_EQ(log, (std::vector<std::string>{"Dialog:down"}));
}

TEST_F(EventSystemTest, BlockedGroupsMasksAndNonTargetsAreNotHit) {
    eng::GameObject* group = Element(root, "Group", {400, 400});
    group->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    Target(group, "InGroup", {400, 400});
    // Group spans -200 to 200, so the probes at 300, 420 and -300 fall clear of it and test the
    // other rules.
    eng::GameObject* view = Element(root, "View", {100, 100}, {300, 0});
    view->AddComponent<eng::RectMask2D>();
    Target(view, "Clipped", {400, 100}, {0, 0});
    Target(root, "Decor", {100, 100}, {-300, 0})->GetComponent<eng::Image>()->raycastTarget = false;
    EXPECT_FALSE(events->IsPointerOverUI(Screen(0, 0)));
    EXPECT_TRUE(events->IsPointerOverUI(Screen(300, 0)));
    // Clipped itself spans 100 to 500, so it is the mask that keeps 420 from hitting.
    EXPECT_FALSE(events->IsPointerOverUI(Screen(420, 0)));  // outside the mask
    EXPECT_FALSE(events->IsPointerOverUI(Screen(-300, 0)));
}

TEST_F(EventSystemTest, APressThatHitsNoTargetGoesToTheMissListenerWithItsMovesAndRelease) {
    std::vector<PointerEvent::Type> missed;
    events->SetMissListener([&](const PointerEvent& e) { missed.push_back(e.type); });
    Target(root, "Button", {100, 100}, {0, 500});
    At(PointerEvent::Type::Down, {0, 0});
    At(PointerEvent::Type::Move, {0, 500});  // over the button now: still the world's press
    At(PointerEvent::Type::Up, {0, 500});
    EXPECT_EQ(missed,
              (std::vector<PointerEvent::Type>{PointerEvent::Type::Down, PointerEvent::Type::Move,
                                               PointerEvent::Type::Up}));
    // The button's recorder stays silent even though the move and the release are over it.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, HandlersMayDestroyTheirTargetMidPress) {
    eng::GameObject* t = Target(root, "Doomed", {200, 200});
    At(PointerEvent::Type::Down, {0, 0});
    eng::GameObject::Destroy(t);
    Frame();
    // The release finds its pressed target gone, so no up, click or exit is logged.
    At(PointerEvent::Type::Up, {0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Doomed:down"}));
}

// A screen-like component with handlers that templates name.
class Panel : public eng::Component {
  public:
    int clicks = 0;
    std::vector<float> drags;
    void OnOk() { ++clicks; }
    void OnDragged(eng::PointerEventData& e) { drags.push_back(e.delta.x); }
};

TEST_F(EventSystemTest, AuthoredHandlersAreFoundUpTheHierarchyOrOnTheirTarget) {
    // Registration binds a name to a Panel method, not to an object; the instance comes from the
    // hierarchy or from the target.
    eng::UIHandlers::Register("OnOk", &Panel::OnOk);
    eng::UIHandlers::Register("OnDragged", &Panel::OnDragged);
    eng::GameObject* screen = Element(root, "Screen", {1080, 1920});
    auto* panel = screen->AddComponent<Panel>();
    eng::GameObject* ok = Element(screen, "Ok", {200, 100}, {0, -400});
    ok->AddComponent<eng::Image>();
    // No target is set, so the search goes up from Ok to Screen, which holds the Panel.
    ok->AddComponent<eng::Button>()->onClick.method = "OnOk";
    eng::GameObject* area = Element(root, "Area", {1080, 600}, {0, 400});
    area->AddComponent<eng::Image>();
    auto* trigger = area->AddComponent<eng::EventTrigger>();
    trigger->onDrag.method = "OnDragged";
    // Area is a sibling of Screen, so no ancestor of it holds a Panel and the target has to be
    // named.
    trigger->onDrag.target = screen;

    At(PointerEvent::Type::Down, {0, -400});
    At(PointerEvent::Type::Up, {0, -400});
    EXPECT_EQ(panel->clicks, 1);

    At(PointerEvent::Type::Down, {0, 400});
    At(PointerEvent::Type::Move, {40, 400});
    At(PointerEvent::Type::Move, {60, 400});
    At(PointerEvent::Type::Up, {60, 400});
    // 40 canvas units are 20 input pixels, and the next 20 units are 10. The first drag already
    // includes the way since the press.
    EXPECT_EQ(panel->drags, (std::vector<float>{20, 10}));  // input pixels
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhileInteractableAndTracesEachClick) {
    bctest::TempDir dir;
    ASSERT_TRUE(eng::Trace::Open(dir / "trace.jsonl"));
    eng::GameObject* go = Element(root, "Retry", {200, 200});
    go->AddComponent<eng::Image>();
    auto* button = go->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap(Screen(0, 0).x, Screen(0, 0).y);
    button->interactable = false;
    Tap(Screen(0, 0).x, Screen(0, 0).y);
    // The trace is closed before it is read, so that all of it is in the file.
    eng::Trace::Close();
    EXPECT_EQ(clicks, 1);
    const std::string trace = bctest::ReadFile(dir / "trace.jsonl");
    EXPECT_NE(trace.find(R"("kind":"button")"), std::string::npos);
    EXPECT_NE(trace.find(R"("name":"Retry")"), std::string::npos);
}

// A double click on a button that closes its screen: the second press must not land on what
// the screen covered (the play area of the next level), whether the screen is gone or still
// there but closing (its group no longer interactable).
TEST_F(EventSystemTest, ThePressesOfAMultiClickBelongToWhereTheFirstBegan) {
    Target(root, "Play", {1080, 1920});
    eng::GameObject* screen = Element(root, "Screen", {1080, 1920});
    eng::GameObject* next = Element(screen, "Next", {200, 200});
    next->AddComponent<eng::Image>();
    auto* button = next->AddComponent<eng::Button>();
    int clicks = 0;
    bool closeAtOnce = true;
    button->onClick.AddListener([&] {
        ++clicks;
        if (closeAtOnce) return screen->SetActive(false);
        auto* group = screen->GetComponent<eng::CanvasGroup>();
        // The group is added once and reused, because the screen outlives the cases; the loop
        // makes it interactable again.
        if (!group) group = screen->AddComponent<eng::CanvasGroup>();
        group->interactable = false;
    });
    const Vec3 at = Screen(0, 0);
    const struct {
        bool closeAtOnce;
        double gap;  // seconds between the two clicks
        // In input pixels: 40 of them are 80 canvas units, still within the button, which reaches
        // 100. So in the last case distance alone makes the second press a new one.
        Vec3 second;
        std::vector<std::string> play;  // what the area below received
        int clicks;
    } cases[] = {
        {true, 0.05, at, {}, 1},
        {false, 0.05, at, {}, 1},
        {true, 0.5, at, {"Play:down", "Play:up", "Play:click", "Play:exit"}, 1},
        {true, 0.05, at + Vec3{40, 0}, {"Play:down", "Play:up", "Play:click", "Play:exit"}, 1},
    };
    for (const auto& c : cases) {
        screen->SetActive(true);
        if (auto* group = screen->GetComponent<eng::CanvasGroup>()) group->interactable = true;
        // A whole second passes first, so the last tap of one case does not join the first tap of
        // the next; half a second is already enough to part them, as the third case shows.
        Frame(1);
        log.clear();
        clicks = 0;
        closeAtOnce = c.closeAtOnce;
        Tap(at.x, at.y);
        // One frame comes off the gap, so 0.05 waits about 0.033 s here.
        Frame(c.gap - 1.0 / 60);
        Tap(c.second.x, c.second.y);
        EXPECT_EQ(log, c.play) << "gap " << c.gap << ", at " << c.second.x;
        EXPECT_EQ(clicks, c.clicks) << "gap " << c.gap;
    }
}

TEST_F(EventSystemTest, AnAuthoredNameWithoutHandlerIsLoggedOnce) {
    bctest::LogCapture logs;
    eng::GameObject* go = Element(root, "Odd", {200, 200});
    go->AddComponent<eng::Image>();
    go->AddComponent<eng::Button>()->onClick.method = "NoSuchHandler";
    Tap(Screen(0, 0).x, Screen(0, 0).y);
    Tap(Screen(0, 0).x, Screen(0, 0).y);
    // The button is tapped twice, yet the log holds one line for the missing name.
    EXPECT_EQ(logs.Matching("NoSuchHandler").size(), 1u);
}

}  // namespace
