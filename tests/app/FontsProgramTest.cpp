// The real program on a system that keeps its fonts away from Debian's paths: it finds them
// through fontconfig and plays; with none of its families installed it stops at the start,
// naming them, instead of playing on with every text blank.
#include <gtest/gtest.h>

#include "fixtures/FontConfigFixture.h"
#include "fixtures/ProgramRun.h"

namespace {

using bctest::RunProgram;

TEST(FontsProgramTest, FontsFoundByFamilyOrAnErrorNamingThemAndExit1) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        int exitCode;
    };
    const Case cases[] = {
        {"DejaVu Sans in a folder of fontconfig's",
         {"dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Bold.ttf"},
         0},
        {"no font of the game's families", {"dejavu/DejaVuSerif.ttf"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bctest::FontConfigFixture fonts(c.files);
        bctest::RunOptions options;
        options.env = fonts.Env();
        const bctest::ProgramResult r =
            RunProgram({"--headless", "--seed", "7", "--seconds", "1", "--data-dir",
                        fonts.tmp / "data", "--screenshot", fonts.tmp / "shot.png"},
                       options);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(r.err.find("can't open"), std::string::npos) << r.err;
            continue;
        }
        for (const char* named : {"Quicksand", "DejaVu Sans", "fonts-dejavu-core"})
            EXPECT_NE(r.err.find(named), std::string::npos) << r.err;
    }
}

}  // namespace
