#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <mutex>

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

}  // namespace

SDL_Point Fonts::Measure(std::string_view text, std::string_view family, int pixels, bool bold) {
    if (text.empty()) return {0, 0};
    static MeasureFonts fonts;
    std::lock_guard lock(fonts.mutex);
    TTF_Font* font = fonts.Get(File(family, bold), std::max(1, std::min(pixels, 512)));
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

}  // namespace eng
