/*
 * Reads a batch file's text into Run records and turns each record into the options of one
 * headless game. Load reads the file and hands the text to Parse, which splits it into lines and
 * words and passes the words to ParseLine. An error travels back as the variant's string, gaining
 * the line number in Parse and the path in Load. The first error refuses the whole file, so a
 * caller gets either the full list or none of it.
 */
#include "app/host/BatchFile.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>
#include <sstream>

#include "app/AppOptions.h"
#include "engine/core/Printable.h"
#include "engine/platform/FileUtil.h"
#include "gameplay/SceneManager.h"

namespace QVBaseCore {
namespace {

// A whole number from `min` to `max`, all of `text`.
template <class T>
std::optional<T> Number(const std::string& text, T min, T max) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it can't use, so "12x" would pass as 12 without the
    // test of `end`. A value too large for T sets `ec`, as does a minus sign when T is unsigned,
    // so the seeds 4294967296 and -1 are both refused.
    if (ec != std::errc() || end != text.data() + text.size() || v < min || v > max) return {};
    return v;
}

std::variant<BatchFile::Run, std::string> ParseLine(const std::vector<std::string>& words) {
    if (words.size() != 5 && words.size() != 6)
        return fmt::format("needs 5 or 6 words (TOP BOTTOM PLAYER VIDEOS SEED [LEVEL]), not {}",
                           words.size());
    BatchFile::Run run;
    const auto top = Number<int>(words[0], 1, SceneManager::kTopViews);
    if (!top)
        return fmt::format("the top view \"{}\" is not 1 to {}", eng::Printable(words[0]),
                           SceneManager::kTopViews);
    const auto bottom = Number<int>(words[1], 1, SceneManager::kBottomViews);
    if (!bottom)
        return fmt::format("the bottom view \"{}\" is not 1 to {}", eng::Printable(words[1]),
                           SceneManager::kBottomViews);
    run.top = *top;
    run.bottom = *bottom;
    // A new player must be listed here too, or its word is refused. The spelling comes from Name,
    // which BatchRuns also writes into its result lines, so a reported player can be used in a
    // batch file as it stands.
    constexpr std::array kPlayers{BatchFile::Player::Tap, BatchFile::Player::Steer,
                                  BatchFile::Player::Person};
    bool known = false;
    for (BatchFile::Player p : kPlayers)
        if (words[2] == BatchFile::Name(p)) {
            run.player = p;
            known = true;
        }
    if (!known)
        return fmt::format("the player \"{}\" is not tap, steer or person",
                           eng::Printable(words[2]));
    if (words[3] != "videos" && words[3] != "no-videos")
        return fmt::format("\"{}\" is neither videos nor no-videos", eng::Printable(words[3]));
    run.videos = words[3] == "videos";
    const auto seed = Number<uint32_t>(words[4], 0, UINT32_MAX);
    if (!seed)
        return fmt::format("the seed \"{}\" is not a whole number from 0 to {}",
                           eng::Printable(words[4]), UINT32_MAX);
    run.seed = *seed;
    if (words.size() == 6) {
        const auto level = Number<int>(words[5], 1, BatchFile::kMaxLevel);
        if (!level)
            return fmt::format("the level \"{}\" is not 1 to {}", eng::Printable(words[5]),
                               BatchFile::kMaxLevel);
        run.level = *level;
    }
    return run;
}

}  // namespace

const char* BatchFile::Name(Player player) {
    switch (player) {
        case Player::Steer:
            return "steer";
        case Player::Person:
            return "person";
        // Leaves the switch for the final return, so a value outside the enum still gets a name.
        case Player::Tap:
            break;
    }
    return "tap";
}

AppOptions BatchFile::Run::Options(const AppOptions& base) const {
    // The copy keeps what a line can't set, such as the frame and seconds limits. `level` isn't
    // passed on here: BatchRuns writes it into a save in the run's data directory.
    AppOptions o = base;
    o.headless = true;
    o.autoplay = true;
    // Both flags are assigned, so a style chosen in `base` doesn't carry over; with both false the
    // host picks tapping.
    o.steer = player == Player::Steer;
    o.person = player == Player::Person;
    o.noOffers = !videos;
    o.views = {top, bottom};
    o.seed = seed;
    return o;
}

std::variant<std::vector<BatchFile::Run>, std::string> BatchFile::Parse(const std::string& text) {
    std::vector<Run> runs;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank lines and comments are skipped, so errors and Run::line give the
        // position in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // The empty test must come first, since front() needs a word. An indented '#' also starts
        // a comment, as the split has dropped the blanks before it.
        if (words.empty() || words.front()[0] == '#') continue;
        auto parsed = ParseLine(words);
        if (auto* error = std::get_if<std::string>(&parsed))
            return fmt::format("line {}: {}", number, *error);
        Run run = std::get<Run>(parsed);
        run.line = number;
        runs.push_back(run);
    }
    if (runs.empty())
        return std::string("no run in it (one a line: TOP BOTTOM PLAYER VIDEOS SEED)");
    return runs;
}

std::variant<std::vector<BatchFile::Run>, std::string> BatchFile::Load(const std::string& path) {
    std::optional<std::string> text;
    // A missing file comes back as no value and other failures as exceptions, so the two get
    // different messages.
    try {
        text = eng::FileUtil::ReadAll(path, kMaxBytes);
    } catch (const std::exception& e) {
        return std::string("can't read the batch file: ") + e.what();
    }
    if (!text) return "can't read " + path + ": there is no such file";
    auto parsed = Parse(*text);
    if (auto* error = std::get_if<std::string>(&parsed)) return path + ": " + *error;
    return parsed;
}

}  // namespace QVBaseCore
