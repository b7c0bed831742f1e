// Nothing on the main screen hides anything else: for every pair of views the real start scene
// plays a level headless, and at each moment a player looks (the view ready, the cup steered to
// either limit, the bottom view, the pour with its star bar) the screen rectangles of the HUD,
// the gates and their labels are taken from the live layout and compared.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/platform/Language.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/CupBase.h"
#include "gameplay/CupControl.h"
#include "gameplay/LevelBottomBase.h"
#include "gameplay/LevelTopBase.h"
#include "gameplay/StratagemBase.h"
#include "gameplay/StratagemDecrease.h"
#include "gameplay/StratagemMove.h"
#include "gameplay/StratagemMulti.h"
#include "screens/FailureUI.h"
#include "screens/Hud3DTextUI.h"
#include "screens/MainUI.h"
#include "screens/NoticeUI.h"
#include "screens/ShowStarUI.h"
#include "screens/StartSceneFixture.h"
#include "ui/Vector3Ext.h"

namespace sctest {
namespace {

// An axis-aligned box in canvas units, centred on the canvas (y up).
struct Box {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = -x0, y1 = -x0;
    void Add(eng::Vec3 p) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    bool Empty() const { return x0 > x1; }
    // Overlap by more than a hairline (edges that touch do not count).
    bool Overlaps(const Box& o) const {
        constexpr float kHair = 1;
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kHair &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kHair;
    }
    std::string Str() const {
        return fmt::format("[{:.0f},{:.0f}]x[{:.0f},{:.0f}]", x0, x1, y0, y1);
    }
};

constexpr float kHalfW = eng::Canvas::kReferenceWidth / 2;
constexpr float kHalfH = eng::Canvas::kReferenceHeight / 2;
const Box kScreen{-kHalfW, -kHalfH, kHalfW, kHalfH};

// Visits `o` and its active descendants, parents first.
template <class F>
void Walk(const eng::GameObject& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), f);
}

// A convex piece of a drawn shape, in canvas units.
using Piece = std::vector<eng::Vec3>;

// Whether a box and a convex piece overlap by more than a hairline (separating axes: the
// box's two and each edge normal of the piece), so a slanted board is not its bounding box.
bool Overlaps(const Box& box, const Piece& piece) {
    constexpr float kHair = 1;
    std::vector<eng::Vec3> axes{{1, 0}, {0, 1}};
    for (size_t i = 0; i < piece.size(); ++i) {
        const eng::Vec3 a = piece[i], b = piece[(i + 1) % piece.size()];
        axes.push_back({a.y - b.y, b.x - a.x});
    }
    const eng::Vec3 corners[] = {
        {box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}, {box.x1, box.y1}};
    for (const eng::Vec3 axis : axes) {
        const float len = std::hypot(axis.x, axis.y);
        if (len == 0) continue;
        auto range = [&](auto begin, auto end) {
            float lo = std::numeric_limits<float>::max(), hi = -lo;
            for (auto p = begin; p != end; ++p) {
                const float d = (p->x * axis.x + p->y * axis.y) / len;
                lo = std::min(lo, d), hi = std::max(hi, d);
            }
            return std::pair{lo, hi};
        };
        const auto [a0, a1] = range(std::begin(corners), std::end(corners));
        const auto [b0, b1] = range(piece.begin(), piece.end());
        if (std::min(a1, b1) - std::max(a0, b0) <= kHair) return false;
    }
    return true;
}

enum class Kind { Hud, Gate, Label };
struct Item {
    std::string name;
    Kind kind;
    Box box;
    const eng::GameObject* gate = nullptr;  // a gate, or the gate a label belongs to
    std::vector<Piece> pieces;              // a gate's drawn shapes
    bool Overlaps(const Item& o) const {
        if (!box.Overlaps(o.box)) return false;
        if (pieces.empty() && o.pieces.empty()) return true;
        const Item& shaped = pieces.empty() ? o : *this;
        const Box& other = pieces.empty() ? box : o.box;
        for (const Piece& p : shaped.pieces)
            if (sctest::Overlaps(other, p)) return true;
        return false;
    }
};

// A pair of views, played in a language ("" for the texts as written).
struct ViewsInLanguage {
    int top, bottom;
    const char* language = "";
};

struct HudLayoutTest : StartSceneFixture, ::testing::WithParamInterface<ViewsInLanguage> {
    HudLayoutTest() : StartSceneFixture(Config()) {}
    ~HudLayoutTest() override { eng::Language::Use({}); }
    static HostConfig Config() {
        // Before the screens load: their templates' texts are translated as they are read.
        eng::Language::Use({GetParam().language});
        HostConfig c = StartSceneConfig();
        c.options.views = {GetParam().top, GetParam().bottom};
        return c;
    }

    eng::GameObject* Root() { return UIManager::Instance()->mCanvas->gameObject(); }
    // The screen box of a UI element's own rectangle.
    Box Rect(const eng::RectTransform& r) {
        const eng::UIRect u = r.rect();
        Box b;
        for (eng::Vec3 p : {eng::Vec3{u.x, u.y}, eng::Vec3{u.x + u.width, u.y + u.height},
                            eng::Vec3{u.x, u.y + u.height}, eng::Vec3{u.x + u.width, u.y}})
            b.Add(r.LocalToAncestor(p, Root()));
        return b;
    }
    // The box a text's letters and outline cover (a text overflows its rectangle sideways).
    Box Ink(const eng::Text& t) {
        auto* r = t.gameObject()->GetComponent<eng::RectTransform>();
        const eng::Vec3 c = r->rect().center();
        const float w = t.preferredWidth() / 2 + t.outlineWidth;
        const float h = t.preferredHeight() / 2 + t.outlineWidth;
        Box b;
        b.Add(r->LocalToAncestor({c.x - w, c.y - h}, Root()));
        b.Add(r->LocalToAncestor({c.x + w, c.y + h}, Root()));
        return b;
    }
    Box World(const eng::GameObject& o, std::vector<Piece>& pieces) {
        Box b;
        eng::Camera& camera = *SceneManager::Instance()->mMainCamera;
        eng::Canvas& canvas = *UIManager::Instance()->mCanvas;
        Walk(o, [&](const eng::GameObject& g) {
            auto* s = g.GetComponent<eng::ShapeRenderer>();
            if (!s || !s->enabled()) return;
            std::vector<eng::Vec3> local;
            using S = eng::ShapeRenderer::Shape;
            if (s->shape == S::Box) {
                local = {{-s->size.x / 2, -s->size.y / 2},
                         {s->size.x / 2, s->size.y / 2},
                         {-s->size.x / 2, s->size.y / 2},
                         {s->size.x / 2, -s->size.y / 2}};
            } else if (s->shape == S::Circle || s->shape == S::Ring) {
                local = {{-s->radius, -s->radius},
                         {s->radius, s->radius},
                         {-s->radius, s->radius},
                         {s->radius, -s->radius}};
            } else {
                local = s->points;
            }
            auto at = [&](eng::Vec3 p) {
                return Vector3Ext::ToCanvasPos(g.transform().TransformPoint(p), camera, canvas);
            };
            if (s->shape == S::Polyline) {
                // Each segment as a quad as wide as the line.
                for (size_t i = 0; i + 1 < local.size(); ++i) {
                    const eng::Vec3 a = at(local[i]), c = at(local[i + 1]);
                    const float len = std::hypot(c.x - a.x, c.y - a.y);
                    if (len == 0) continue;
                    const float w = s->thickness / 2 * (at({1, 0}).x - at({0, 0}).x);
                    const eng::Vec3 n{(a.y - c.y) / len * w, (c.x - a.x) / len * w};
                    pieces.push_back({{a.x + n.x, a.y + n.y},
                                      {c.x + n.x, c.y + n.y},
                                      {c.x - n.x, c.y - n.y},
                                      {a.x - n.x, a.y - n.y}});
                }
            } else {
                Piece piece;
                for (eng::Vec3 p : local) piece.push_back(at(p));
                if (s->shape != S::Polygon)  // corners listed across: put them in order
                    piece = {piece[0], piece[3], piece[1], piece[2]};
                pieces.push_back(piece);
            }
            for (const Piece& p : pieces)
                for (eng::Vec3 q : p) b.Add(q);
        });
        return b;
    }

    // Everything a player sees right now that must not hide anything else.
    std::vector<Item> Scene() {
        std::vector<Item> items;
        auto onScreen = [&](const Box& b) { return !b.Empty() && b.Overlaps(kScreen); };
        auto hudRect = [&](const std::string& name, const eng::GameObject* o) {
            if (!o || !o->activeInHierarchy()) return;
            Box b = Rect(*o->GetComponent<eng::RectTransform>());
            if (onScreen(b)) items.push_back({name, Kind::Hud, b});
        };
        auto hudText = [&](const std::string& name, const eng::Text* t) {
            if (!t || !t->gameObject()->activeInHierarchy() || t->text.empty()) return;
            Box b = Ink(*t);
            if (onScreen(b)) items.push_back({name, Kind::Hud, b});
        };
        MainUI* main = OpenScreen<MainUI>(UIType::MainUI);
        hudRect("level badge", main->mLevelText->gameObject()->parent());
        hudRect("settings", main->mSettingButton->gameObject());
        hudRect("restart", main->mRestartButton->gameObject());
        hudRect("plus offer", main->mTopViewBtn->gameObject());
        hudRect("multiply offer", main->mBottomViewBtn->gameObject());
        hudRect("guide", main->mGuideImg->gameObject());
        hudText("shooting counter", main->mShootBallLastCountText.Get());
        hudText("top counter", main->mTopBallLastCountText.Get());
        hudText("bottom counter", main->mBottomBallLastCountText.Get());
        if (main->mNoticeView->activeInHierarchy()) {
            hudText("hint", main->mNoticeView->Find("Tip")->GetComponent<eng::Text>());
            // The hand swings between its marks: the band it sweeps.
            Box hand = Rect(*main->mHand->gameObject().GetComponent<eng::RectTransform>());
            const float swing =
                Rect(*main->mLeftPos->gameObject().GetComponent<eng::RectTransform>()).x0;
            hand.x0 = std::min(hand.x0, swing - (hand.x1 - hand.x0));
            items.push_back({"hand's swing", Kind::Hud, hand});
        }
        if (auto* show = OpenScreen<ShowStarUI>(UIType::ShowStarUI))
            hudRect("star bar", &show->mStars->gameObject());

        CupControl* cups = SceneManager::Instance()->mCup.Get();
        std::vector<const eng::GameObject*> views;
        if (cups->mLevelTopItem) views.push_back(cups->mLevelTopItem->gameObject());
        if (cups->mLevelBottomItem) views.push_back(cups->mLevelBottomItem->gameObject());
        for (const eng::GameObject* view : views)
            Walk(*view, [&](const eng::GameObject& g) {
                if (!g.GetComponent<StratagemBase>()) return;
                std::vector<Piece> pieces;
                Box b = World(g, pieces);
                if (onScreen(b)) items.push_back({g.name(), Kind::Gate, b, &g, pieces});
            });
        auto* labels = UIManager::Instance()->TextUI<Hud3DTextUI>();
        for (auto& [gate, item] : labels->_OnUseItems) {
            if (!item.text || !item.gate || !item.text->gameObject()->activeInHierarchy()) continue;
            Box b = Ink(*item.text);
            if (onScreen(b))
                items.push_back({item.gate->gameObject()->name() + "'s label", Kind::Label, b,
                                 item.gate->gameObject()});
        }
        return items;
    }

    // Every overlap that hides something, and every HUD element that leaves the screen.
    void ExpectClear(const std::string& moment) {
        const std::vector<Item> items = Scene();
        for (const Item& a : items) {
            if (a.kind == Kind::Hud) {
                EXPECT_TRUE(a.box.x0 >= -kHalfW && a.box.x1 <= kHalfW && a.box.y0 >= -kHalfH &&
                            a.box.y1 <= kHalfH)
                    << moment << ": " << a.name << " leaves the screen " << a.box.Str();
            }
            for (const Item& b : items) {
                if (&a >= &b) continue;
                if (a.kind == Kind::Gate && b.kind == Kind::Gate) continue;  // the view's own
                if (a.gate && a.gate == b.gate) continue;                    // a label on its gate
                EXPECT_FALSE(a.Overlaps(b)) << moment << ": " << a.name << " " << a.box.Str()
                                            << " overlaps " << b.name << " " << b.box.Str();
            }
        }
    }
    // Steers the current cup past either limit and looks each time; a tipped cup (firing or
    // pouring) is drawn whole on screen there, not cut off at its edge.
    void AtLimits(const std::string& moment, bool tipped) {
        for (float pixels : {-5000.f, 5000.f}) {
            CupControl* cups = SceneManager::Instance()->mCup.Get();
            cups->CupMoveAniamtion(pixels);
            Seconds(0.3);
            const std::string at = moment + (pixels < 0 ? ", left limit" : ", right limit");
            ExpectClear(at);
            if (!tipped) continue;
            std::vector<Piece> pieces;
            const Box cup = World(*cups->mCurrentCup->gameObject(), pieces);
            ASSERT_FALSE(cup.Empty()) << at << ": no cup drawn";
            EXPECT_TRUE(cup.x0 >= -kHalfW && cup.x1 <= kHalfW)
                << at << ": the cup leaves the screen " << cup.Str();
        }
    }
};

TEST_P(HudLayoutTest, NothingOnScreenHidesAnythingElseThroughALevel) {
    const int top = GetParam().top;
    // The tutorial's hand and hint show on the first two levels, which play views 1 and 2.
    if (top <= 2) {
        StartAtLevel(top);
        Seconds(0.2);
        ExpectClear("tutorial");
    }
    StartAtLevel(4);  // the offers and their rolling labels
    Seconds(1.2);
    ExpectClear("top view ready");
    TapPlayArea();
    Seconds(0.4);  // tipped
    ExpectClear("firing");
    AtLimits("firing", true);

    SceneManager* scene = SceneManager::Instance();
    ASSERT_TRUE(RunUntil([&] { return !scene->CurrentIsTop && LevelReady(); }, 120));
    Seconds(1.2);
    ExpectClear("bottom view ready");
    AtLimits("bottom view, carried", false);
    TapPlayArea();
    Seconds(0.4);
    AtLimits("pouring", true);
    ASSERT_TRUE(
        RunUntil([&] { return OpenScreen<ShowStarUI>(UIType::ShowStarUI) != nullptr; }, 60));
    Seconds(1.5);
    ExpectClear("star bar");
}

// A lost level's panel is never drawn under the "-1" notices a take-away gate still shows.
using NoticeLayerTest = StartSceneFixture;
TEST_F(NoticeLayerTest, TakeAwayNoticesStayBelowTheFailurePanel) {
    ASSERT_TRUE(WaitForLevel());
    auto* notices = UIManager::Instance()->NoticeUIScreen<NoticeUI>();
    UIManager::Instance()->ShowUI(UIType::FailureUI);
    FailureUI* failure = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (failure = OpenScreen<FailureUI>(UIType::FailureUI)) != nullptr; }, 2));
    for (float x : {-300.f, 0.f, 300.f}) notices->showPosTip("-1", {x, 0, 0});
    Frames(2);
    const int panel = eng::Canvas::Find(failure->mAgain->gameObject())->layerOrder();
    int shown = 0;
    Walk(*notices->gameObject(), [&](const eng::GameObject& g) {
        auto* text = g.GetComponent<eng::Text>();
        if (!text || text->text != "-1") return;
        ++shown;
        EXPECT_LT(eng::Canvas::Find(&g)->layerOrder(), panel) << g.name() << " over the panel";
    });
    EXPECT_EQ(shown, 3);
}

std::string CaseName(const ::testing::TestParamInfo<ViewsInLanguage>& info) {
    const ViewsInLanguage& p = info.param;
    return fmt::format("U{}L{}{}{}", p.top, p.bottom, *p.language ? "_" : "", p.language);
}

INSTANTIATE_TEST_SUITE_P(
    EveryView, HudLayoutTest,
    ::testing::Values(ViewsInLanguage{1, 1}, ViewsInLanguage{2, 2}, ViewsInLanguage{3, 3},
                      ViewsInLanguage{4, 4}, ViewsInLanguage{5, 5}, ViewsInLanguage{6, 6},
                      ViewsInLanguage{7, 7}, ViewsInLanguage{8, 8}, ViewsInLanguage{9, 9},
                      ViewsInLanguage{10, 10}, ViewsInLanguage{11, 11}, ViewsInLanguage{12, 1},
                      ViewsInLanguage{13, 2}, ViewsInLanguage{14, 3}, ViewsInLanguage{15, 4}),
    CaseName);

// The tutorial's hints and the first views' HUD in every shipped language (the hints are the
// longest texts on the main screen).
std::vector<ViewsInLanguage> EveryLanguage() {
    std::vector<ViewsInLanguage> cases;
    for (const char* language : {"de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"})
        for (int view : {1, 2, 4}) cases.push_back({view, view, language});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(EveryLanguage, HudLayoutTest, ::testing::ValuesIn(EveryLanguage()),
                         CaseName);

}  // namespace
}  // namespace sctest
