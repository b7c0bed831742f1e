#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr const char* kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Where the Debian packages of the rounded display fonts put their files, best first.
// Quicksand's Regular is a hairline at small sizes, so its Medium stands in for regular.
struct Candidate {
    const char* regular;
    const char* bold;
};
constexpr Candidate kDisplay[] = {
    {"/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
     "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
};

bool Exists(const char* path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

const std::string& Fonts::File(std::string_view family, bool bold) {
    static const std::string sans = kSans, sansBold = kSansBold;
    static const std::pair<std::string, std::string> display = [] {
        for (const Candidate& c : kDisplay)
            if (Exists(c.regular) && Exists(c.bold))
                return std::make_pair<std::string, std::string>(c.regular, c.bold);
        Log::Warning("no rounded display font installed (fonts-quicksand): using DejaVu Sans");
        return std::make_pair<std::string, std::string>(kSans, kSansBold);
    }();
    if (family == "display") return bold ? display.second : display.first;
    return bold ? sansBold : sans;
}

namespace {

// Fonts opened for measuring: a handful of sizes per run, closed at exit with their own
// TTF_Init, so renderers quitting theirs leave these valid.
class MeasureFonts {
  public:
    MeasureFonts() : ready_(TTF_Init() == 0) {}
    ~MeasureFonts() {
        for (auto& [key, font] : open_)
            if (font) TTF_CloseFont(font);
        if (ready_) TTF_Quit();
    }
    TTF_Font* Get(const std::string& file, int pixels) {
        if (!ready_ || failed_.count(file)) return nullptr;
        TTF_Font*& font = open_[{file, pixels}];
        if (!font) {
            font = TTF_OpenFont(file.c_str(), pixels);
            if (!font) {
                Log::Error("fonts: can't open " + file + ": " + TTF_GetError());
                failed_[file] = true;
            }
        }
        return font;
    }
    std::mutex mutex;

  private:
    bool ready_;
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
    std::map<std::string, bool> failed_;
};

// Sizes measured so far. Layouts ask for the same few texts every frame and shaping one costs
// microseconds; the number of different texts a run shows is open-ended (counters), so the
// cache starts over once it holds kMaxSizes.
class MeasuredSizes {
  public:
    static constexpr size_t kMaxSizes = 4096;
    // The entry for the text and font; `found` tells whether it was measured before.
    SDL_Point& Entry(std::string_view text, const std::string& file, int pixels, bool& found) {
        key_.assign(file);
        key_ += '\0';
        key_ += std::to_string(pixels);
        key_ += '\0';
        key_ += text;
        if (auto it = sizes_.find(key_); it != sizes_.end()) {
            found = true;
            return it->second;
        }
        if (sizes_.size() >= kMaxSizes) sizes_.clear();
        found = false;
        return sizes_[key_];
    }

  private:
    std::string key_;  // reused, so a lookup allocates nothing once it has grown
    std::unordered_map<std::string, SDL_Point> sizes_;
};

}  // namespace

SDL_Point Fonts::Measure(std::string_view text, std::string_view family, int pixels, bool bold) {
    if (text.empty()) return {0, 0};
    static MeasureFonts fonts;
    static MeasuredSizes sizes;
    std::lock_guard lock(fonts.mutex);
    const std::string& file = File(family, bold);
    pixels = std::max(1, std::min(pixels, 512));
    bool found = false;
    SDL_Point& size = sizes.Entry(text, file, pixels, found);
    if (found) return size;
    TTF_Font* font = fonts.Get(file, pixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) w = h = 0;
    if (w > 0) w = LayOutLine(font, text);
    size = {w, h};
    return size;
}

namespace {

// How much closer to its neighbours each figure is drawn, on its left and right (pixels).
struct FigureTrims {
    std::array<int, 10> left{}, right{};
    bool any = false;
};

FigureTrims TrimsOf(TTF_Font* font) {
    FigureTrims trims;
    std::array<int, 10> lefts{}, rights{}, advances{};
    for (int d = 0; d < 10; ++d) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>('0' + d), &minx, &maxx, &miny, &maxy,
                               &advance) != 0)
            return trims;
        lefts[d] = minx;
        rights[d] = advance - maxx;
        advances[d] = advance;
    }
    if (std::all_of(advances.begin(), advances.end(), [&](int a) { return a == advances[0]; }))
        return trims;
    auto median = [](std::array<int, 10> v) {
        std::sort(v.begin(), v.end());
        return (v[4] + v[5]) / 2;
    };
    const int usualLeft = median(lefts), usualRight = median(rights);
    for (int d = 0; d < 10; ++d) {
        trims.left[d] = std::max(0, lefts[d] - usualLeft);
        trims.right[d] = std::max(0, rights[d] - usualRight);
        trims.any = trims.any || trims.left[d] > 0 || trims.right[d] > 0;
    }
    return trims;
}

bool IsFigure(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

int Fonts::LayOutLine(TTF_Font* font, std::string_view text, std::vector<Piece>* pieces) {
    if (pieces) pieces->clear();
    if (!font || text.empty()) return 0;
    auto width = [font](std::string_view part) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, std::string(part).c_str(), &w, &h) == 0 ? w : 0;
    };
    const bool figures = std::any_of(text.begin(), text.end(), IsFigure);
    const FigureTrims trims = figures ? TrimsOf(font) : FigureTrims{};
    auto moved = [&](size_t i) {
        if (!IsFigure(text[i])) return false;
        const int d = text[i] - '0';
        return trims.left[d] > 0 || trims.right[d] > 0;
    };
    bool anyMoved = false;
    for (size_t i = 0; trims.any && i < text.size() && !anyMoved; ++i) anyMoved = moved(i);
    if (!anyMoved) {
        if (pieces) pieces->push_back({0, text.size(), 0});
        return width(text);
    }
    // Figures are ASCII, so cutting the UTF-8 text beside them never splits a character.
    int x = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at + 1;
        if (!moved(at))
            while (end < text.size() && !moved(end)) ++end;
        const bool figure = moved(at);
        const int d = figure ? text[at] - '0' : 0;
        if (figure && at > 0) x -= trims.left[d];
        if (pieces) pieces->push_back({at, end - at, x});
        x += width(text.substr(at, end - at));
        if (figure && end < text.size()) x -= trims.right[d];
        at = end;
    }
    return x;
}

}  // namespace eng
