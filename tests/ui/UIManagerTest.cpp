/*
 * Drives UIManager through a hand-built engine and screens whose component, CountingUI, records
 * what is called on it. A test requests a screen with ShowUI, runs frames so that its template can
 * arrive, then inspects the screen, the mask, the queue or the captured log. Opening has two
 * stages: the type counts as open at once, but its screen object exists only some frames later, so
 * Screen is used after Frames. The recorded OnShow calls and UIBase::UIQueues are static and
 * outlive a test, so the fixture empties both. The last two tests need no manager: they check
 * display texts and dates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ResourceManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Trace.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "fixtures/TestSupport.h"
#include "ui/ScreenFramework.h"
#include "ui/UIManager.h"

namespace {

using QVBaseCore::UIBase;
using QVBaseCore::UICache;
using QVBaseCore::UIManager;

// A screen that counts its openings and notes its OnShow calls.
class CountingUI : public UIBase {
  public:
    BC_COMPONENT(CountingUI)
    static inline std::vector<std::string> shows;
    int opens = 0;
    std::any lastUserdata;
    // Appends the object's name with + for shown or - for hidden, so one shared list gives the
    // order across screens, such as "RankUI-" followed by "MainUI+".
    void OnShow(bool show) override {
        UIBase::OnShow(show);
        shows.push_back(gameObject()->name() + (show ? "+" : "-"));
    }
    // Keeps only the latest userdata; together with the count it tells a single opening with new
    // data from two openings.
    void OnOpen(UIType type, std::any userdata) override {
        UIBase::OnOpen(type, userdata);
        ++opens;
        lastUserdata = userdata;
    }
};

// The engine is a member, so it exists before the constructor body creates objects and adds
// systems. The manager and mask pointers only borrow: the components belong to their game objects.
struct UIManagerTest : ::testing::Test {
    eng::Engine engine;
    UIManager* manager = nullptr;
    eng::RawImage* mask = nullptr;

    UIManagerTest() {
        eng::RegisterEngineComponents(eng::ComponentRegistry::Global());
        QVBaseCore::RegisterScreenFramework(eng::ComponentRegistry::Global());
        eng::ComponentRegistry::Global().Register<CountingUI>();
        // The templates come from the test fixtures. The root is global state, which is why the
        // destructor puts the source assets back for the tests that follow.
        eng::Resources::SetRoot(BC_TEST_FIXTURES "/ui");
        auto& input = engine.AddSystem<eng::Input>();
        engine.AddSystem<eng::EventSystem>(input);
        eng::GameObject::Create("ResourceManager")->AddComponent<QVBaseCore::ResourceManager>();
        eng::GameObject* root = eng::GameObject::Create("UIManager");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Canvas>();
        eng::GameObject* m = eng::GameObject::Create("BlackMask", root);
        m->AddComponent<eng::RectTransform>()->Stretch();
        mask = m->AddComponent<eng::RawImage>();
        // Fields as the start scene sets them, before the manager wakes.
        manager = new UIManager();
        manager->mBlackMask = mask;
        // The component is made with new and attached afterwards, rather than through
        // AddComponent, so that mBlackMask can be filled in between. Attach takes ownership
        // through the unique_ptr.
        root->Attach(std::unique_ptr<eng::Component>(manager));
        CountingUI::shows.clear();
        UIBase::UIQueues.clear();
    }
    ~UIManagerTest() override { eng::Resources::SetRoot(BC_SOURCE_ASSETS); }

    // Steps the engine in fixed sixtieths of a second, so waits are counted in frames and not in
    // real time: 20 frames are a third of a second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
    }
    // Gives null when the record has no screen yet or its screen isn't a CountingUI. The type must
    // have a record, since GetUI's result is used unchecked.
    CountingUI* Screen(UIType t) { return dynamic_cast<CountingUI*>(manager->GetUI(t)->UI()); }
    eng::GameObject* MaskParent() { return mask->gameObject()->parent(); }
};

TEST_F(UIManagerTest, EveryTypeHasARecordAndDrawsAtItsValueTimesAHundred) {
    // The records are there before the first ShowUI, so GetUI can be asked about a type that was
    // never opened.
    EXPECT_EQ(manager->mUIDic.size(), 7u);
    for (UIType t : {UIType::SettingUI, UIType::FailureUI, UIType::MainUI}) manager->ShowUI(t);
    Frames(3);
    for (UIType t : {UIType::SettingUI, UIType::FailureUI, UIType::MainUI}) {
        eng::GameObject* go = Screen(t)->gameObject();
        EXPECT_EQ(go->parent(), manager->gameObject());
        auto* c = go->GetComponent<eng::Canvas>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->overrideSorting);
        // The type's value fixes the drawing order whatever the order of opening; a type of value
        // 3 would sort at 300.
        EXPECT_EQ(c->sortingOrder, static_cast<int>(t) * 100);
        EXPECT_EQ(go->GetComponent<eng::RectTransform>()->size(), eng::Vec3(1080, 1920));
    }
}

TEST_F(UIManagerTest, TheMaskGoesToTheOpenModalScreenOfHighestType) {
    EXPECT_FALSE(mask->enabled());
    manager->ShowUI(UIType::SettingUI);
    // Enabled at once, moved when the template arrives.
    EXPECT_TRUE(mask->enabled());
    // The mark is on the record and not on the screen, so it can be read while the template is
    // still loading.
    EXPECT_TRUE(manager->GetUI(UIType::SettingUI)->IsIncludeMask);
    Frames(3);
    eng::GameObject* setting = Screen(UIType::SettingUI)->gameObject();
    EXPECT_EQ(MaskParent(), setting);
    // The mask must be the first child, ahead of the screen's own content.
    EXPECT_EQ(setting->child(0), mask->gameObject());

    manager->ShowUI(UIType::FailureUI);
    Frames(3);
    EXPECT_EQ(MaskParent(), setting);  // by type, not by the order of opening
    manager->CloseUI(UIType::SettingUI);
    // No frames run after CloseUI: the mask moves to the remaining modal screen within the call,
    // and closing that one disables it just as directly.
    EXPECT_EQ(MaskParent(), Screen(UIType::FailureUI)->gameObject());
    EXPECT_TRUE(mask->enabled());
    manager->CloseUI(UIType::FailureUI);
    EXPECT_FALSE(mask->enabled());
}

TEST_F(UIManagerTest, RequestsDuringTheLoadMakeOneInstanceOpenedOnceWithTheLatestUserdata) {
    manager->ShowUI(UIType::RankUI, 10);
    // The second request comes before any frame has run, so it joins the pending load: its 20
    // replaces the 10, and neither a second instance nor a second OnOpen follows.
    manager->ShowUI(UIType::RankUI, 20);
    EXPECT_TRUE(manager->IsOpen(UIType::RankUI));
    Frames(3);
    CountingUI* rank = Screen(UIType::RankUI);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->opens, 1);
    EXPECT_EQ(std::any_cast<int>(rank->lastUserdata), 20);
    int instances = 0;
    eng::GameObject* root = manager->gameObject();
    // The comparison adds 1 for each child named RankUI and 0 for the others, the mask included.
    for (size_t i = 0; i < root->childCount(); ++i) instances += root->child(i)->name() == "RankUI";
    EXPECT_EQ(instances, 1);
}

TEST_F(UIManagerTest, ContentSlidesInOnOpeningAndOutBeforeTheScreenCloses) {
    manager->ShowUI(UIType::FailureUI);
    Frames(2);
    CountingUI* failure = Screen(UIType::FailureUI);
    eng::RectTransform* content = failure->_contenView.Get();
    ASSERT_NE(content, nullptr);
    // After two frames the template has arrived but the content is still at its starting place,
    // one canvas height (1920) below its resting position of 0.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, -1920);
    Frames(20);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    // Closing through the screen itself plays the slide first. After 4 frames it is under way and
    // the type still counts as open; by 20 frames in all the type is closed and the object
    // inactive.
    failure->Close();
    Frames(4);
    EXPECT_TRUE(manager->IsOpen(UIType::FailureUI));  // still sliding
    EXPECT_LT(content->anchoredPosition().y, 0);
    Frames(16);
    EXPECT_FALSE(manager->IsOpen(UIType::FailureUI));
    EXPECT_FALSE(failure->gameObject()->activeSelf());
}

TEST_F(UIManagerTest, AScreenWithoutContentClosesAtOnce) {
    manager->ShowUI(UIType::MainUI);
    Frames(3);
    ASSERT_TRUE(manager->TryCloseUI(UIType::MainUI));
    EXPECT_FALSE(manager->IsOpen(UIType::MainUI));
    // The return value tells whether there was something to close, so a second attempt gives
    // false.
    EXPECT_FALSE(manager->TryCloseUI(UIType::MainUI));
}

TEST_F(UIManagerTest, ReopeningMovesAScreenToTheTopOfTheQueue) {
    manager->ShowUI(UIType::MainUI);
    manager->ShowUI(UIType::RankUI);
    Frames(3);
    CountingUI::shows.clear();
    manager->ShowUI(UIType::MainUI);
    // The template is already loaded, so reopening acts within the call: the screen on top is
    // hidden first, then the reopened one is shown. Clearing the list beforehand leaves just these
    // two entries.
    EXPECT_EQ(CountingUI::shows, (std::vector<std::string>{"RankUI-", "MainUI+"}));
    EXPECT_EQ(UIBase::UIQueues.back(), Screen(UIType::MainUI));
    CountingUI::shows.clear();
    manager->CloseUI(UIType::MainUI);
    // Closing the top screen uncovers the one beneath, which gets its OnShow(true) after the
    // closed one gets its OnShow(false).
    EXPECT_EQ(CountingUI::shows, (std::vector<std::string>{"MainUI-", "RankUI+"}));
}

TEST_F(UIManagerTest, BadRequestsAreLoggedAndChangeNothing) {
    bctest::LogCapture logs;
    manager->ShowUI(static_cast<UIType>(42));
    manager->CloseUI(static_cast<UIType>(42));
    manager->ShowUI(UIType::SettingUI);
    manager->CloseUI(UIType::SettingUI);  // still loading
    // A close request during the load is refused, not remembered: the type is still open
    // afterwards.
    EXPECT_TRUE(manager->IsOpen(UIType::SettingUI));
    manager->ShowUI(UIType::NoticeUI);  // its template has no screen component
    Frames(3);
    EXPECT_EQ(logs.Matching("ui show exception!!!").size(), 1u);
    EXPECT_EQ(logs.Matching("close ui:false !!!").size(), 1u);
    EXPECT_EQ(logs.Matching("uibase data missing !!!").size(), 1u);
    EXPECT_EQ(logs.Matching("ui:NoticeUIdid not find uibase script!").size(), 1u);
    // The record stays but holds no screen, so callers of UI() have to allow for null.
    EXPECT_EQ(manager->GetUI(UIType::NoticeUI)->UI(), nullptr);
}

// A modal screen whose template is missing or has no screen component once stayed "open"
// with the mask over the field and nothing to close it.
TEST_F(UIManagerTest, AModalScreenThatCantBeBuiltLeavesNoMaskAndStaysClosed) {
    bctest::TempDir root;
    // Only SettingUI gets a file, an object without components. FailureUI has none, so the loop
    // meets both failures: a template that can't be loaded and one without a screen component.
    bctest::WriteFile(root / "Prefabs/UI/SettingUI.json", R"({"name": "SettingUI"})");
    eng::Resources::SetRoot(root.path());
    bctest::LogCapture logs;
    for (UIType type : {UIType::FailureUI, UIType::SettingUI}) {
        manager->ShowUI(type);
        Frames(3);
        EXPECT_FALSE(manager->IsOpen(type)) << QVBaseCore::UITypeName(type);
        EXPECT_FALSE(mask->isActiveAndEnabled()) << QVBaseCore::UITypeName(type);
    }
    EXPECT_EQ(logs.Matching("the template Prefabs/UI/FailureUI can't be loaded").size(), 1u);
    EXPECT_EQ(logs.Matching("ui:SettingUIdid not find uibase script!").size(), 1u);
}

TEST_F(UIManagerTest, TheMaskTakesThePointerFromTheScreensBelowItsModal) {
    manager->ShowUI(UIType::MainUI);
    Frames(3);
    auto* corner =
        Screen(UIType::MainUI)->gameObject()->Find("Corner")->GetComponent<eng::Button>();
    int clicks = 0;
    corner->onClick.AddListener([&] { ++clicks; });
    auto& input = *engine.GetSystem<eng::Input>();
    // The tap is given in canvas units and converted, because pointer events carry screen
    // positions.
    const eng::Vec3 at = eng::EventSystem::CanvasToScreen({-400, 800});
    // Press and release go into separate frames, so the event system handles the press before the
    // release arrives.
    auto tap = [&] {
        input.Push({eng::PointerEvent::Type::Down, at.x, at.y});
        Frames(1);
        input.Push({eng::PointerEvent::Type::Up, at.x, at.y});
        Frames(1);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    manager->ShowUI(UIType::SettingUI);
    Frames(3);
    tap();
    EXPECT_EQ(clicks, 1);  // the settings' mask lies over the corner
    manager->CloseUI(UIType::SettingUI);
    // The tap follows the close directly, and the button receives it again: the mask no longer
    // takes the pointer.
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIManagerTest, OpeningAndClosingAreTraced) {
    bctest::TempDir dir;
    ASSERT_TRUE(eng::Trace::Open(dir / "t.jsonl"));
    manager->ShowUI(UIType::MainUI);
    Frames(3);
    manager->CloseUI(UIType::MainUI);
    // The trace is closed before it is read, so that what was written is in the file.
    eng::Trace::Close();
    const std::string t = bctest::ReadFile(dir / "t.jsonl");
    EXPECT_NE(t.find(R"("kind":"screen","action":"open","name":"MainUI")"), std::string::npos) << t;
    EXPECT_NE(t.find(R"("kind":"screen","action":"close","name":"MainUI")"), std::string::npos);
}

TEST(UITypeTest, DisplayTextsMarkTheModalScreens) {
    using QVBaseCore::EnumExtentions;
    EXPECT_EQ(EnumExtentions::Display(UIType::FailureUI), "true");
    EXPECT_EQ(EnumExtentions::Display(UIType::SettingUI), "true");
    EXPECT_EQ(EnumExtentions::Display(UIType::MainUI), "false");
    // A value without a display text gives an empty string, which is neither "true" nor "false".
    EXPECT_EQ(EnumExtentions::Display(static_cast<UIType>(9)), "");
}

TEST(UIManagerDates, TextFormRoundTrips) {
    const QVBaseCore::DateTime t{2021, 3, 5, 7, 8, 9};
    // Fields are written without padding, so March is 3 and not 03; StrToDateTime must accept that
    // form.
    EXPECT_EQ(UIManager::DateTimeToStr(t), "2021:3:5:7:8:9");
    EXPECT_EQ(UIManager::StrToDateTime("2021:3:5:7:8:9"), t);
    EXPECT_TRUE(UIManager::IsToday(UIManager::DateTimeToStr(QVBaseCore::DateTime::Now())));
    EXPECT_FALSE(UIManager::IsToday("1999:1:1:0:0:0"));
    bctest::LogCapture logs;
    // Text that can't be parsed yields a default DateTime and one log line instead of an
    // exception.
    EXPECT_EQ(UIManager::StrToDateTime("2021:x"), QVBaseCore::DateTime{});
    EXPECT_EQ(logs.Matching("date").size(), 1u);
}

}  // namespace
