#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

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
    Size& Entry(std::string_view text, const std::string& file, int pixels, bool& found) {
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
    std::unordered_map<std::string, Size> sizes_;
};

}  // namespace

Size Fonts::Measure(std::string_view text, std::string_view family, int pixels, bool bold) {
    if (text.empty()) return {0, 0};
    static MeasureFonts fonts;
    static MeasuredSizes sizes;
    std::lock_guard lock(fonts.mutex);
    const std::string& file = File(family, bold);
    pixels = std::max(1, std::min(pixels, 512));
    bool found = false;
    Size& size = sizes.Entry(text, file, pixels, found);
    if (found) return size;
    TTF_Font* font = fonts.Get(file, pixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) w = h = 0;
    size = {w, h};
    return size;
}

}  // namespace eng
