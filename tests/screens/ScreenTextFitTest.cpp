// Every text of the settings, rank and failure screens fits its box in every language: its
// letters (and outline) no wider than its rectangle (a wrapped text: its lines no taller),
// and clear of the screen's buttons other than its own. The settings screen is stepped through
// every language by its own control, so the texts it switches live are checked as the player sees
// them.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "data/nameLD.h"
#include "engine/platform/Language.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptFonts.h"
#include "engine/ui/Text.h"
#include "screens/FailureUI.h"
#include "screens/LanguageSetting.h"
#include "screens/RankItem.h"
#include "screens/RankUI.h"
#include "screens/SettingUI.h"
#include "screens/StartSceneFixture.h"

namespace sctest {
namespace {

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const {
        constexpr float kHair = 1;
        return std::min(x1, o.x1) - std::max(x0, o.x0) > kHair &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > kHair;
    }
};

template <class F>
void Walk(eng::GameObject& o, F&& f) {
    if (!o.activeInHierarchy()) return;
    f(o);
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), f);
}

bool Within(const eng::GameObject* o, const eng::GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// The problems of the texts under `screen`, one line each ("" when every text fits). The
// leaderboard's rows are columns of names and numbers: RowMisfits looks at them.
std::string Misfits(
    eng::GameObject& screen, eng::GameObject* root,
    const std::function<eng::Vec2(const std::string&, const eng::TextStyle&)>& measure) {
    auto box = [&](const eng::RectTransform& r, float x0, float x1, float y0, float y1) {
        const eng::Vec3 a = r.LocalToAncestor({x0, y0}, root),
                        b = r.LocalToAncestor({x1, y1}, root);
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    std::vector<std::pair<const eng::GameObject*, Box>> buttons;
    Walk(screen, [&](eng::GameObject& o) {
        if (o.GetComponent<eng::Button>())
            if (auto* r = o.GetComponent<eng::RectTransform>()) {
                const eng::UIRect u = r->rect();
                buttons.push_back({&o, box(*r, u.x, u.x + u.width, u.y, u.y + u.height)});
            }
    });
    std::string problems;
    Walk(screen, [&](eng::GameObject& o) {
        auto* t = o.GetComponent<eng::Text>();
        auto* r = o.GetComponent<eng::RectTransform>();
        if (!t || !r || !t->enabled() || t->text.empty()) return;
        for (const eng::GameObject* up = &o; up; up = up->parent())
            if (up->GetComponent<QVBaseCore::RankItem>()) return;
        const eng::UIRect u = r->rect();
        if (t->wrap) {
            // Its lines as drawn, measured in canvas units: they must fit the box's height.
            eng::TextStyle style;
            style.size = t->fontSize;
            style.bold = t->fontStyle == eng::Text::Style::Bold;
            style.family = eng::ScriptFonts::Family(t->font);
            style.wrapWidth = static_cast<int>(u.width);
            // Less the leading of one line: above the first and below the last line it is
            // empty (Noto CJK's line is nearly one and a half em high).
            const float leading = measure("Ag", style).y - t->fontSize;
            const float height = measure(t->text, style).y - std::max(0.0f, leading);
            if (height > u.height + 2)
                problems += fmt::format("{} \"{}\" is {:.0f} high in a box of {:.0f}\n", o.name(),
                                        t->text, height, u.height);
            return;
        }
        const float w = t->preferredWidth() + 2 * t->outlineWidth;
        const float h = t->preferredHeight();
        const int col = static_cast<int>(t->alignment) % 3;
        const float x0 = col == 0 ? u.x : col == 1 ? u.x + (u.width - w) / 2 : u.x + u.width - w;
        const float yc = u.y + u.height / 2;
        const Box ink = box(*r, x0, x0 + w, yc - h / 2, yc + h / 2);
        if (w > u.width + 2)
            problems += fmt::format("{} \"{}\" is {:.0f} wide in a box of {:.0f}\n", o.name(),
                                    t->text, w, u.width);
        for (const auto& [button, area] : buttons)
            if (!Within(&o, button) && ink.Overlaps(area))
                problems +=
                    fmt::format("{} \"{}\" runs into {}\n", o.name(), t->text, button->name());
    });
    return problems;
}

// The problems of a leaderboard row ("" when it has none): its columns (rank, icon or badge,
// name, score) running into one another, or a text wider than its column with the widest it
// holds: a five-digit rank, each of `names` (the player's row keeps its own) and, in the
// player's row, a five-digit total.
std::string RowMisfits(QVBaseCore::RankItem& row, const std::set<std::string>& names) {
    struct Column {
        const char* what;
        eng::GameObject* object;
        eng::Text* text;
        std::set<std::string> widest;
    };
    const bool self = row.IsSelf();
    Column columns[] = {
        {"rank", row.mLevel->gameObject(), row.mLevel.Get(), {"#20000"}},
        {"icon", self ? row.gameObject()->Find("Badge") : row.mIcon->gameObject(), nullptr, {}},
        {"name", row.mName->gameObject(), row.mName.Get(),
         self ? std::set{row.mName->text} : names},
        {"score", row.mScore->gameObject(), row.mScore.Get(), {self ? "99999" : ""}},
    };
    auto span = [](eng::GameObject& o) {
        auto* r = o.GetComponent<eng::RectTransform>();
        const eng::UIRect u = r->rect();
        const float left = r->LocalToAncestor({u.x, 0}, o.parent()).x;
        return std::pair{left, left + u.width};
    };
    std::string problems;
    for (size_t i = 0; i + 1 < std::size(columns); ++i) {
        const float end = span(*columns[i].object).second,
                    next = span(*columns[i + 1].object).first;
        if (end > next + 1)
            problems += fmt::format("the {}'s column ends at {:.0f}, in the {}'s from {:.0f}\n",
                                    columns[i].what, end, columns[i + 1].what, next);
    }
    for (const Column& c : columns) {
        if (!c.text) continue;
        const std::string shown = c.text->text;
        const float room = span(*c.object).second - span(*c.object).first;
        for (const std::string& text : c.widest) {
            c.text->text = text;
            const float w = c.text->preferredWidth() + 2 * c.text->outlineWidth;
            if (w > room + 2)
                problems += fmt::format("{} \"{}\" is {:.0f} wide in a column of {:.0f}\n", c.what,
                                        text, w, room);
        }
        c.text->text = shown;
    }
    return problems;
}

struct ScreenTextFitTest : StartSceneFixture, ::testing::WithParamInterface<const char*> {
    ScreenTextFitTest() : StartSceneFixture(Config()) {}
    ~ScreenTextFitTest() override { eng::Language::Use({}); }
    static HostConfig Config() {
        eng::Language::Use({GetParam()});  // before the templates' texts are read
        return StartSceneConfig();
    }
    eng::GameObject* Root() { return UIManager::Instance()->mCanvas->gameObject(); }
    std::function<eng::Vec2(const std::string&, const eng::TextStyle&)> Measure() {
        eng::Renderer* renderer = engine->GetSystem<eng::RenderSystem>()->renderer();
        return [renderer](const std::string& text, const eng::TextStyle& style) {
            return renderer->MeasureText(text, style);
        };
    }
    template <class T>
    T* Open(UIType type, std::any userdata = {}) {
        UIManager::Instance()->ShowUI(type, std::move(userdata));
        T* screen = nullptr;
        RunUntil([&] { return (screen = OpenScreen<T>(type)) != nullptr; }, 2);
        Seconds(1.5);  // slid in and settled
        return screen;
    }
};

TEST_P(ScreenTextFitTest, RankAndFailureTextsFitTheirBoxes) {
    ASSERT_TRUE(WaitForLevel());
    // The widest numbers a player meets: a five-digit score.
    auto* failure = Open<FailureUI>(UIType::FailureUI, 49);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(Misfits(*failure->gameObject(), Root(), Measure()), "");
    failure->Close();
    Seconds(1);
    auto* rank = Open<RankUI>(UIType::RankUI, 99999);
    ASSERT_NE(rank, nullptr);
    Seconds(3);
    EXPECT_EQ(Misfits(*rank->gameObject(), Root(), Measure()), "");
    // Every rival's name, in the rows' own font for this language.
    std::set<std::string> names;
    for (const auto& n : QVBaseCore::nameLD::instance().Rows()) names.insert(n.name);
    ASSERT_FALSE(names.empty());
    // The player's row and one rival's: the rivals' rows are alike.
    std::set<bool> seen;
    Walk(*rank->gameObject(), [&](eng::GameObject& o) {
        auto* row = o.GetComponent<QVBaseCore::RankItem>();
        if (!row || !seen.insert(row->IsSelf()).second) return;
        SCOPED_TRACE(row->IsSelf() ? "the player's row" : "a rival's row");
        EXPECT_EQ(RowMisfits(*row, names), "");
    });
    EXPECT_EQ(seen.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScreenTextFitTest,
                         ::testing::Values("", "de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"),
                         [](const auto& info) {
                             return std::string(*info.param ? info.param : "en");
                         });

// The language control steps through every language and back to the system's; each time the
// screen's texts switch at once and fit, and the choice is kept in the prefs.
struct SettingsLanguageTest : StartSceneFixture {
    ~SettingsLanguageTest() override { eng::Language::Use({}); }
    eng::GameObject* Root() { return UIManager::Instance()->mCanvas->gameObject(); }
    std::function<eng::Vec2(const std::string&, const eng::TextStyle&)> Measure() {
        eng::Renderer* renderer = engine->GetSystem<eng::RenderSystem>()->renderer();
        return [renderer](const std::string& text, const eng::TextStyle& style) {
            return renderer->MeasureText(text, style);
        };
    }
};

TEST_F(SettingsLanguageTest, EveryLanguageShowsLiveAndFits) {
    ASSERT_TRUE(WaitForLevel());
    UIManager::Instance()->ShowUI(UIType::SettingUI);
    ASSERT_TRUE(RunUntil([&] { return OpenScreen<SettingUI>(UIType::SettingUI) != nullptr; }, 2));
    SettingUI* settings = OpenScreen<SettingUI>(UIType::SettingUI);
    Seconds(1);
    eng::GameObject* title = settings->gameObject()->Find("content/Panel/Header/Title");
    ASSERT_NE(title, nullptr);
    const auto& choices = QVBaseCore::LanguageSetting::Choices();
    for (size_t step = 1; step <= choices.size(); ++step) {
        Press(settings->mLanguageNext.Get());
        // Drawn once, as every frame is: the texts made from the template follow the language.
        engine->GetSystem<eng::RenderSystem>()->Draw();
        const auto& chosen = choices[step % choices.size()];
        SCOPED_TRACE(chosen.code);
        EXPECT_EQ(QVBaseCore::LanguageSetting::Get(), chosen.value);
        EXPECT_EQ(settings->mLanguageName->text, QVBaseCore::LanguageSetting::Name(chosen));
        EXPECT_EQ(title->GetComponent<eng::Text>()->text, eng::Tr("Settings"));
        if (chosen.value > 1) {
            EXPECT_NE(title->GetComponent<eng::Text>()->text, "Settings");
        }
        EXPECT_EQ(Misfits(*settings->gameObject(), Root(), Measure()), "");
    }
    // Back where it started: the system's language.
    EXPECT_EQ(QVBaseCore::LanguageSetting::Get(), 0);
    Press(settings->mLanguagePrev.Get());
    EXPECT_EQ(QVBaseCore::LanguageSetting::Get(), choices.back().value);
}

}  // namespace
}  // namespace sctest
