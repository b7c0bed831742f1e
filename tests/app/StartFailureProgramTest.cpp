// The real program with damaged assets: a start that can't place its first level or build a
// screen ends at once with exit 1, naming the asset and the field, where it used to idle for
// ever or strand the player under a dimming mask.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "fixtures/TestSupport.h"

namespace {

struct StartFailureProgramTest : ::testing::Test {
    bctest::TempDir tmp;
    const std::string assets = tmp / "assets";

    StartFailureProgramTest() {
        std::filesystem::copy(BC_SOURCE_ASSETS, assets, std::filesystem::copy_options::recursive);
    }
    // Runs headless for up to 60 s of game time; the exit code and stderr.
    std::pair<int, std::string> Run() {
        const std::string cmd = "BALLCASCADE_ASSETS='" + assets + "' '" + BC_GAME_BINARY +
                                "' --headless --seed 7 --seconds 60 --data-dir '" + (tmp / "data") +
                                "' >'" + (tmp / "out") + "' 2>'" + (tmp / "err") + "'";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, bctest::ReadFile(tmp / "err")};
    }
};

TEST_F(StartFailureProgramTest, ADamagedConfigurationOrScreenEndsTheStartNamingIt) {
    const struct {
        const char* file;
        std::string text;
        std::vector<const char*> said;
    } cases[] = {
        {"configs/Config.json", "not json", {"ballcascade: the configuration configs/Config"}},
        {"Prefabs/UI/RankUI.json",
         [&] {
             auto tree =
                 nlohmann::json::parse(bctest::ReadFile(assets + "/Prefabs/UI/RankUI.json"));
             for (auto& c : tree["components"])
                 if (c["type"] == "RankUI") c["mNext"] = "content/Nxt";
             return tree.dump();
         }(),
         {"ballcascade: the screen template Prefabs/UI/RankUI", "\"mNext\"", "not starting"}},
        {"Prefabs/UI/MainUI.json", "", {"ballcascade: the screen template Prefabs/UI/MainUI"}},
    };
    for (const auto& c : cases) {
        const std::string file = assets + "/" + c.file;
        const std::string original = bctest::ReadFile(file);
        if (c.text.empty())
            std::filesystem::remove(file);
        else
            bctest::WriteFile(file, c.text);
        const auto [code, err] = Run();
        EXPECT_EQ(code, 1) << c.file << ": " << err;
        for (const char* part : c.said) EXPECT_NE(err.find(part), std::string::npos) << err;
        // Ended on the failure, not at the limit.
        EXPECT_EQ(bctest::ReadFile(tmp / "out").find("60 seconds passed"), std::string::npos)
            << c.file;
        bctest::WriteFile(file, original);
    }
}

}  // namespace
