#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace QVBaseCore {

struct AppOptions;

// A file of headless runs to play one after another in one process (--batch), one run a line:
//   TOP BOTTOM PLAYER VIDEOS SEED      e.g. "7 3 steer videos 12"
// TOP is a top view (1-15), BOTTOM a bottom view (1-11), PLAYER tap, steer or person, VIDEOS
// videos (take the extra-ball offers as the player does) or no-videos, SEED 0 to 4294967295.
// Blank lines and those starting with '#' are skipped.
class BatchFile {
  public:
    enum class Player { Tap, Steer, Person };
    struct Run {
        int top = 0, bottom = 0;
        Player player = Player::Tap;
        bool videos = false;
        uint32_t seed = 0;
        int line = 0;  // where it stands in the file

        // `base` made to play this run: headless, playing by itself with this pair and seed.
        AppOptions Options(const AppOptions& base) const;
    };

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
