// The player's language: reading compiled catalogues (what msgfmt writes, and what it must
// refuse), the plural rules, choosing the language from the environment as gettext does, and
// the texts of templates and code shown through the game's own catalogues.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/TemplateLoader.h"
#include "engine/platform/Catalogue.h"
#include "engine/platform/Language.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFixture.h"
#include "fixtures/TestSupport.h"

namespace {

// The fixture catalogue compiled by msgfmt, as the build compiles po/.
std::string CompiledFixture(const bctest::TempDir& tmp) {
    const std::string mo = tmp.path() + "/ru.mo";
    // BC_TEST_FIXTURES is a string literal that the compiler joins to its neighbours. The single
    // quotes keep a path with spaces in one piece for the shell, and --check makes msgfmt fail on
    // a faulty fixture instead of compiling it.
    const std::string cmd = "msgfmt --check -o '" + mo + "' '" BC_TEST_FIXTURES "/lang/ru.po'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Binary, because the bytes are compared and cut by offset later. If msgfmt failed, the file
    // is absent and the result is an empty string; the callers' own ASSERT lines stop them then.
    std::ifstream in(mo, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(CatalogueTest, TranslatesWhatItHoldsAndGivesBackTheRest) {
    bctest::TempDir tmp;
    eng::Catalogue c;
    std::string error;
    ASSERT_TRUE(c.Parse(CompiledFixture(tmp), &error)) << error;
    EXPECT_EQ(c.Get("Settings"), "Настройки");
    EXPECT_EQ(c.Get("Two\nlines"), "Две\nстроки");
    EXPECT_EQ(c.Get("Untranslated"), "Untranslated");
    EXPECT_EQ(c.Get("Never heard of"), "Never heard of");
    EXPECT_EQ(c.Get(""), "");  // not the catalogue's header
}

TEST(CatalogueTest, PluralFormsFollowTheCataloguesRule) {
    bctest::TempDir tmp;
    eng::Catalogue c;
    ASSERT_TRUE(c.Parse(CompiledFixture(tmp)));
    // Russian picks its form by the last digits. 21 ends in 1 and takes the form of 1, and so does
    // 1001, but 11 and 111 end in 11 and take the form of 5. In the same way 22 goes with 2, while
    // 12 goes with 5.
    const std::map<unsigned long, std::string> want = {
        {0, "{0} шаров"}, {1, "{0} шар"},     {2, "{0} шара"},   {4, "{0} шара"},
        {5, "{0} шаров"}, {11, "{0} шаров"},  {12, "{0} шаров"}, {21, "{0} шар"},
        {22, "{0} шара"}, {111, "{0} шаров"}, {1001, "{0} шар"},
    };
    // The expected texts still hold {0}: GetPlural only chooses the form, and putting the number
    // in is left to the caller.
    for (const auto& [n, form] : want)
        EXPECT_EQ(c.GetPlural("{0} ball", "{0} balls", n), form) << "n = " << n;
    // Without a translation, English's rule.
    EXPECT_EQ(c.GetPlural("{0} cup", "{0} cups", 1), "{0} cup");
    EXPECT_EQ(c.GetPlural("{0} cup", "{0} cups", 0), "{0} cups");
    // A catalogue that has parsed nothing is still usable and falls back to the two texts it is
    // given.
    EXPECT_EQ(eng::Catalogue().GetPlural("{0} ball", "{0} balls", 2), "{0} balls");
}

TEST(CatalogueTest, RefusesWhatIsNotACatalogueAndStaysEmpty) {
    bctest::TempDir tmp;
    const std::string good = CompiledFixture(tmp);
    // The header of a compiled catalogue is seven 32-bit words, 28 bytes in all. The patches below
    // write four bytes at offsets up to 12, so they need at least that much to stay inside the
    // string.
    ASSERT_GT(good.size(), 28u);
    // Works on a copy, so each case damages one word of an otherwise whole catalogue. The words
    // hit are the magic number at 0, the revision at 4 with its major part in the upper 16 bits,
    // the entry count at 8 and the offset of the originals table at 12.
    auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + at, &value, 4);
        return bytes;
    };
    std::string badRule = good;
    const size_t rule = badRule.find("plural=(");
    ASSERT_NE(rule, std::string::npos);
    // "plural=" is seven characters long, so this hits the opening parenthesis. One character
    // replaces one, which leaves every offset in the tables right and the rule as the only thing
    // broken.
    badRule.replace(rule + 7, 1, "?");  // "plural=?n%10..." doesn't parse
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"truncated header", good.substr(0, 10)},
        {"bad magic", patched(0, 0x12345678)},
        {"unknown major revision", patched(4, 0x00010000)},
        {"entry count beyond the file", patched(8, 0x7fffffff)},
        {"originals table beyond the file", patched(12, static_cast<uint32_t>(good.size()))},
        {"cut in the strings", good.substr(0, good.size() - 3)},
        {"plural rule that doesn't parse", badRule},
    };
    for (const auto& c : cases) {
        eng::Catalogue cat;
        // A good catalogue is loaded first, so the checks below prove that a refused one also
        // clears what was there before.
        ASSERT_TRUE(cat.Parse(good));
        std::string error;
        EXPECT_FALSE(cat.Parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(cat.Get("Settings"), "Settings") << c.what;
        EXPECT_EQ(cat.size(), 0u) << c.what;
    }
}

TEST(LanguageTest, ChoosesFromTheEnvironmentAsGettextDoes) {
    // A code with a territory is followed by its bare language, and charset and modifier are
    // dropped: pt_BR.UTF-8 gives pt_BR then pt, and de_DE@euro gives de_DE then de.
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::vector<std::string> want;
    } cases[] = {
        {"nothing set", {}, {}},
        {"LANG with territory and charset", {{"LANG", "pt_BR.UTF-8"}}, {"pt_BR", "pt"}},
        {"LC_ALL over LC_MESSAGES over LANG",
         {{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "es_ES"}},
         {"fr_FR", "fr"}},
        {"LC_MESSAGES over LANG",
         {{"LC_MESSAGES", "de_DE@euro"}, {"LANG", "es_ES"}},
         {"de_DE", "de"}},
        {"LANGUAGE's list first, then the locale",
         {{"LANGUAGE", "ja:zh_CN"}, {"LANG", "ru_RU.UTF-8"}},
         {"ja", "zh_CN", "zh", "ru_RU", "ru"}},
        {"LANGUAGE ignored in the C locale", {{"LANGUAGE", "de"}, {"LANG", "C"}}, {}},
        {"LANGUAGE ignored with nothing set", {{"LANGUAGE", "de"}}, {}},
        {"C.UTF-8 lets LANGUAGE choose", {{"LANGUAGE", "de"}, {"LC_ALL", "C.UTF-8"}}, {"de"}},
        {"POSIX", {{"LANG", "POSIX"}}, {}},
        {"empty entries skipped", {{"LANGUAGE", ":de::"}, {"LANG", "C.UTF-8"}}, {"de"}},
    };
    for (const auto& c : cases) {
        // Stands in for getenv, with nullptr for an unset name, so the process's real environment
        // plays no part. The pointer it returns stays good because the map in the case outlives
        // the call.
        auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(eng::Language::FromEnvironment(env), c.want) << c.what;
    }
}

// The game's own catalogues, compiled by the build beside the test program.
class GameCataloguesTest : public UIFixture {
  protected:
    // The chosen language is shared by the whole process, so it is reset here to keep it from
    // changing the texts later tests see.
    ~GameCataloguesTest() override { eng::Language::Use({}); }
};

TEST_F(GameCataloguesTest, UsesTheFirstShippedLanguageAndRefusesCodesThatArePaths) {
    // The first three codes are passed over, and the return value names the one taken, not the one
    // asked for first.
    EXPECT_EQ(eng::Language::Use({"xx_YY", "xx", "de_DE", "de"}), "de");
    EXPECT_STREQ(eng::Tr("Settings"), "Einstellungen");
    EXPECT_EQ(eng::Language::current(), "de");
    // English is the texts' own language: it stops the search without a catalogue.
    EXPECT_EQ(eng::Language::Use({"en_GB", "de"}), "");
    // German was in use until the call above, so this also shows that stopping at English drops
    // the earlier catalogue.
    EXPECT_STREQ(eng::Tr("Settings"), "Settings");
    // A code is a folder name, never a path out of the locale folders.
    for (const char* code : {"../locale/de", "de/../de", "/tmp", ".", ""})
        EXPECT_EQ(eng::Language::Use({code}), "") << code;
}

TEST_F(GameCataloguesTest, EveryShippedLanguageTranslatesTemplatesAndCode) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Panel", "components": [{"type": "RectTransform"}],
      "children": [{"name": "Title", "components": [
        {"type": "RectTransform"}, {"type": "Text", "text": "Settings"}]}]})");
    for (const char* code : {"de", "fr", "es", "pt_BR", "ru", "ja", "zh_CN"}) {
        ASSERT_EQ(eng::Language::Use({code}), code);
        // The language has to be chosen before this call, as nothing is drawn here that could
        // refresh the text afterwards.
        eng::GameObject* panel = eng::TemplateLoader::Instantiate(tree, root, "test");
        ASSERT_NE(panel, nullptr);
        const std::string title = panel->Find("Title")->GetComponent<eng::Text>()->text;
        EXPECT_NE(title, "Settings") << code;
        // Being different from English is not enough: the template's text must match what code
        // gets for the same key.
        EXPECT_EQ(title, eng::Tr("Settings")) << code;
        EXPECT_STRNE(eng::Tr("Level {0}"), "") << code;
    }
}

// Switching language while a screen is up: a text as its template wrote it shows the new
// language once drawn; a text the game has set since keeps what was set.
TEST_F(GameCataloguesTest, TemplateTextsFollowALanguageSwitchAndSetTextsStay) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [800, 400]}],
      "children": [
        {"name": "Title", "components": [
          {"type": "RectTransform"}, {"type": "Text", "text": "Settings"}]},
        {"name": "Figure", "components": [
          {"type": "RectTransform"}, {"type": "Text", "text": "Sound"}]}]})");
    ASSERT_EQ(eng::Language::Use({"de"}), "de");
    eng::GameObject* panel = eng::TemplateLoader::Instantiate(tree, root, "test");
    ASSERT_NE(panel, nullptr);
    // Both pointers are kept across the switches below, so it is the same components that must
    // change, without the panel being built again.
    auto* title = panel->Find("Title")->GetComponent<eng::Text>();
    auto* figure = panel->Find("Figure")->GetComponent<eng::Text>();
    figure->text = "80";
    ASSERT_EQ(eng::Language::Use({"fr"}), "fr");
    // The switch alone is not relied on to change the text: the member is read only after a draw.
    Draw();
    EXPECT_EQ(title->text, "Réglages");
    EXPECT_EQ(figure->text, "80");
    // The title holds the French text by now, which is not the key, so getting "Settings" back
    // needs the template's own wording to have been kept.
    ASSERT_EQ(eng::Language::Use({}), "");
    Draw();
    EXPECT_EQ(title->text, "Settings");
}

}  // namespace
