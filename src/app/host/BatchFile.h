#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace QVBaseCore {

struct AppOptions;

// A file of headless runs to play one after another in one process (--batch), one run a line:
//   TOP BOTTOM PLAYER VIDEOS SEED [LEVEL]      e.g. "7 3 steer videos 12" or "7 3 tap videos 12 5"
// TOP is a top view (1-15), BOTTOM a bottom view (1-11), PLAYER tap, steer or person, VIDEOS
// videos (take the extra-ball offers as the player does) or no-videos, SEED 0 to 4294967295,
// LEVEL the level of the save the run plays (1 to kMaxLevel; 1, a fresh save, when left out).
// Blank lines and those starting with '#' are skipped.
class BatchFile {
  public:
    enum class Player { Tap, Steer, Person };
    struct Run {
        int top = 0, bottom = 0;
        Player player = Player::Tap;
        bool videos = false;
        uint32_t seed = 0;
        int level = 1;
        int line = 0;  // where it stands in the file

        // `base` made to play this run: headless, playing by itself with this pair and seed.
        AppOptions Options(const AppOptions& base) const;
    };

    // The highest LEVEL a line may give: far past any save a person makes.
    static constexpr int kMaxLevel = 1000000;
    // Larger files are refused: 100 000 runs are a few megabytes.
    static constexpr size_t kMaxBytes = 16 << 20;

    // The runs in file order, or an error naming the line ("line 3: ..."); a file without a
    // run is an error too.
    static std::variant<std::vector<Run>, std::string> Parse(const std::string& text);
    // Parse of a file's text of at most kMaxBytes; errors name the file.
    static std::variant<std::vector<Run>, std::string> Load(const std::string& path);

    static const char* Name(Player player);
};

}  // namespace QVBaseCore
