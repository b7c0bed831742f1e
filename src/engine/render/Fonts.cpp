#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/LineLayout.h"

namespace eng {

namespace {

// The families the game draws with, each with Debian's paths as the first guess (the package
// puts its files there), then fontconfig by family name. Quicksand's Regular is a hairline at
// small sizes, so its Medium stands in for regular; packaged with its legacy names, the Medium
// face is a family of its own ("Quicksand Medium"), so that name is asked first.
struct Family {
    const char* name;  // the family the game asks for and its error names
    const char* regularFamily;
    int regularWeight;  // fontconfig's weight of the regular face
    const char* debianRegular;
    const char* debianBold;
};
constexpr Family kDisplayFamilies[] = {
    {"Quicksand", "Quicksand Medium", 100,
     "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf",
     "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"},
    {"Comfortaa", "Comfortaa", 80, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
     "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
};
constexpr Family kSansFamily = {"DejaVu Sans", "DejaVu Sans", 80,
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

bool Exists(const char* path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// Both faces of a family, or nothing.
Fonts::Faces Find(const Family& family, bool debianPaths) {
    if (debianPaths && Exists(family.debianRegular) && Exists(family.debianBold))
        return {family.debianRegular, family.debianBold};
    Fonts::Faces faces{Fonts::FindByFamily(family.regularFamily, family.regularWeight),
                       Fonts::FindByFamily(family.name, 200)};
    if (faces.regular.empty())
        faces.regular = Fonts::FindByFamily(family.name, family.regularWeight);
    if (faces.regular.empty() || faces.bold.empty()) return {};
    return faces;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: its fonts are packed at Debian's paths, and the page writes the
// fonts of a language that needs others as /fonts/<family>-<Regular|Bold>.otf.
std::string Fonts::FindByFamily(const std::string& family, int weight) {
    const std::string file = "/fonts/" + family + (weight >= 200 ? "-Bold" : "-Regular") + ".otf";
    return Exists(file.c_str()) ? file : "";
}
#else
std::string Fonts::FindByFamily(const std::string& family, int weight) {
    // A configuration of its own, read now: FONTCONFIG_FILE and the font folders as they are
    // at this call, and nothing kept once found.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    // Every face of the family (fontconfig's matching would answer with a stand-in of another
    // family, or rank a face by the order of its family names before its weight): the upright
    // one of normal width nearest the weight, in a format SDL_ttf reads.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr);
    FcFontSet* faces = FcFontList(config, pattern, objects);
    std::string file;
    double best = 1e9;
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        FcChar8 *path = nullptr, *format = nullptr;
        int slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL;
        double faceWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetString(face, FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetString(face, FC_FONTFORMAT, 0, &format) != FcResultMatch)
            continue;
        FcPatternGetInteger(face, FC_SLANT, 0, &slant);
        FcPatternGetInteger(face, FC_WIDTH, 0, &width);
        // Stored as an integer or, for variable fonts, a real.
        if (FcValue v; FcPatternGet(face, FC_WEIGHT, 0, &v) == FcResultMatch)
            faceWeight = v.type == FcTypeInteger  ? v.u.i
                         : v.type == FcTypeDouble ? v.u.d
                                                  : faceWeight;
        const std::string_view kind = reinterpret_cast<const char*>(format);
        if (slant != FC_SLANT_ROMAN || (kind != "TrueType" && kind != "CFF")) continue;
        const double score = std::abs(faceWeight - weight) + 10.0 * std::abs(width - 100);
        if (score < best || (score == best && reinterpret_cast<const char*>(path) < file)) {
            best = score;
            file = reinterpret_cast<const char*>(path);
        }
    }
    if (faces) FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
#endif

Fonts::Found Fonts::Locate() {
    const char* skip = std::getenv(kSkipDebianPaths);
    const bool debianPaths = !skip || !*skip;
    Found found;
    found.sans = Find(kSansFamily, debianPaths);
    for (const Family& family : kDisplayFamilies) {
        found.display = Find(family, debianPaths);
        if (!found.display.regular.empty()) break;
    }
    // Each family stands in for the other, so one installed family draws every text.
    if (found.display.regular.empty()) {
        found.display = found.sans;
        found.stoodIn = "display";
    } else if (found.sans.regular.empty()) {
        found.sans = found.display;
        found.stoodIn = "sans";
    }
    return found;
}

const Fonts::Found& Fonts::Installed() {
    static const Found found = [] {
        Found f = Locate();
        if (f.stoodIn == "display" && !f.sans.regular.empty())
            Log::Warning("no rounded display font installed (fonts-quicksand): using DejaVu Sans");
        if (f.stoodIn == "sans")
            Log::Warning("DejaVu Sans is not installed (fonts-dejavu-core): using Quicksand");
        return f;
    }();
    return found;
}

std::string Fonts::Missing() {
    if (!Installed().sans.regular.empty()) return "";
    return "no font to draw the game's texts with: neither Quicksand nor DejaVu Sans is "
           "installed (Debian: fonts-quicksand, fonts-dejavu-core), at Debian's paths or "
           "where fontconfig finds fonts";
}

const std::string& Fonts::File(std::string_view family, bool bold) {
    const Faces& faces = family == "display" ? Installed().display : Installed().sans;
    return bold ? faces.bold : faces.regular;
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
    if (w > 0) w = LineLayout::Lay(font, text);
    size = {w, h};
    return size;
}

}  // namespace eng
