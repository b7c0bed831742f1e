// Every sprite a shipped template names is a PNG we ship: a misspelt path would otherwise only
// show as an empty rectangle and a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

void CollectSprites(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind("Sprites/", 0) == 0) out.push_back(s);
    } else if (j.is_structured()) {
        for (const auto& child : j) CollectSprites(child, out);
    }
}

TEST(TemplateSpritesTest, EverySpriteNamedByATemplateExists) {
    const std::filesystem::path assets = BC_SOURCE_ASSETS;
    int named = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(assets / "Prefabs")) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        const auto tree = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(tree.is_discarded()) << e.path();
        std::vector<std::string> sprites;
        CollectSprites(tree, sprites);
        for (const std::string& s : sprites) {
            ++named;
            EXPECT_TRUE(std::filesystem::is_regular_file(assets / (s + ".png")))
                << e.path().filename() << " names " << s;
        }
    }
    EXPECT_GT(named, 0);
}

}  // namespace
