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
    Fonts::Faces faces;
    faces.regular =
        Fonts::FindByFamily(family.regularFamily, family.regularWeight, &faces.regularIndex);
    faces.bold = Fonts::FindByFamily(family.name, 200, &faces.boldIndex);
    if (faces.regular.empty())
        faces.regular = Fonts::FindByFamily(family.name, family.regularWeight, &faces.regularIndex);
    if (faces.regular.empty() || faces.bold.empty()) return {};
    return faces;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page has no fontconfig: its fonts are packed at Debian's paths, and the page writes the
// fonts of a language that needs others as /fonts/<family>-<Regular|Bold>.otf, each one face.
// Every page also packs cuts of those with only the languages' own names in /fonts/names, the
// stand-ins when the language's full font was not loaded.
std::string Fonts::FindByFamily(const std::string& family, int weight, long* index) {
    if (index) *index = 0;
    const std::string name = family + (weight >= 200 ? "-Bold" : "-Regular") + ".otf";
    for (const char* folder : {"/fonts/", "/fonts/names/"})
        if (const std::string file = folder + name; Exists(file.c_str())) return file;
    return "";
}
// A pattern's family is the part before its properties ("Noto Sans CJK JP:lang=ja"); there is
// no other font to stand in for it.
Fonts::Faces Fonts::FindPattern(const std::string& spec, bool* stoodIn) {
    if (stoodIn) *stoodIn = false;
    const std::string family = spec.substr(0, spec.find(':'));
    Faces faces;
    faces.regular = FindByFamily(family, 80, &faces.regularIndex);
    if (!faces.regular.empty()) faces.bold = FindByFamily(family, 200, &faces.boldIndex);
    return faces;
}
#else
std::string Fonts::FindByFamily(const std::string& family, int weight, long* index) {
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
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTFORMAT, nullptr);
    FcFontSet* faces = FcFontList(config, pattern, objects);
    std::string file;
    long fileIndex = 0;
    double best = 1e9;
    for (int i = 0; faces && i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        FcChar8 *path = nullptr, *format = nullptr;
        int slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL, faceIndex = 0;
        double faceWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetString(face, FC_FILE, 0, &path) != FcResultMatch ||
            FcPatternGetString(face, FC_FONTFORMAT, 0, &format) != FcResultMatch)
            continue;
        FcPatternGetInteger(face, FC_SLANT, 0, &slant);
        FcPatternGetInteger(face, FC_WIDTH, 0, &width);
        FcPatternGetInteger(face, FC_INDEX, 0, &faceIndex);
        // Stored as an integer or, for variable fonts, a real.
        if (FcValue v; FcPatternGet(face, FC_WEIGHT, 0, &v) == FcResultMatch)
            faceWeight = v.type == FcTypeInteger  ? v.u.i
                         : v.type == FcTypeDouble ? v.u.d
                                                  : faceWeight;
        const std::string_view kind = reinterpret_cast<const char*>(format);
        // A variable font's named instances share the file's face with the default one;
        // SDL_ttf opens only the faces themselves (the low 16 bits of the index).
        if (slant != FC_SLANT_ROMAN || (kind != "TrueType" && kind != "CFF") || faceIndex > 0xffff)
            continue;
        const double score = std::abs(faceWeight - weight) + 10.0 * std::abs(width - 100);
        const std::string_view candidate = reinterpret_cast<const char*>(path);
        if (score < best ||
            (score == best && (candidate < file || (candidate == file && faceIndex < fileIndex)))) {
            best = score;
            file = candidate;
            fileIndex = faceIndex;
        }
    }
    if (faces) FcFontSetDestroy(faces);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (index) *index = fileIndex;
    return file;
}

namespace {

// The family fontconfig ranks first for the languages of `wanted` (a sans-serif one where it
// has a choice), if its font covers them all; empty otherwise.
std::string FamilyCovering(FcPattern* wanted) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(wanted, FC_LANG, 0, &langs) != FcResultMatch) return "";
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string family;
    FcLangSet* covered = nullptr;
    FcChar8* name = nullptr;
    if (match && FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
        FcLangSetContains(covered, langs) &&
        FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = reinterpret_cast<const char*>(name);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return family;
}

}  // namespace

Fonts::Faces Fonts::FindPattern(const std::string& spec, bool* stoodIn) {
    if (stoodIn) *stoodIn = false;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(spec.c_str()));
    if (!wanted) return {};
    auto facesOf = [](const std::string& family) {
        Faces faces;
        faces.regular = FindByFamily(family, FC_WEIGHT_REGULAR, &faces.regularIndex);
        if (faces.regular.empty()) return faces;
        faces.bold = FindByFamily(family, FC_WEIGHT_BOLD, &faces.boldIndex);
        return faces;
    };
    Faces faces;
    if (FcChar8* family = nullptr;
        FcPatternGetString(wanted, FC_FAMILY, 0, &family) == FcResultMatch)
        faces = facesOf(reinterpret_cast<const char*>(family));
    if (faces.regular.empty()) {
        if (const std::string other = FamilyCovering(wanted); !other.empty()) {
            faces = facesOf(other);
            if (stoodIn) *stoodIn = !faces.regular.empty();
        }
    }
    FcPatternDestroy(wanted);
    return faces;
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

namespace {

// The faces of the pattern families asked for so far, each looked up once.
const Fonts::Faces& PatternFaces(std::string_view spec) {
    static std::mutex mutex;
    static std::map<std::string, Fonts::Faces, std::less<>> found;
    std::lock_guard lock(mutex);
    if (auto it = found.find(spec); it != found.end()) return it->second;
    bool stoodIn = false;
    Fonts::Faces faces = Fonts::FindPattern(std::string(spec), &stoodIn);
    if (faces.regular.empty()) {
        Log::Error("fonts: no font for \"" + std::string(spec) +
                   "\": neither that family nor one covering its language is installed (Debian: "
                   "fonts-noto-cjk for Japanese and Chinese); its texts show as boxes");
        faces = Fonts::Installed().sans;
    } else if (stoodIn) {
        Log::Warning("fonts: \"" + std::string(spec) + "\" is not installed: using " +
                     faces.regular);
    }
    if (faces.bold.empty()) {
        faces.bold = faces.regular;
        faces.boldIndex = faces.regularIndex;
    }
    return found.emplace(std::string(spec), std::move(faces)).first->second;
}

const Fonts::Faces& FacesOf(std::string_view family) {
    if (family == "display") return Fonts::Installed().display;
    if (family == "sans" || family.empty()) return Fonts::Installed().sans;
    return PatternFaces(family);
}

}  // namespace

const std::string& Fonts::File(std::string_view family, bool bold) {
    const Faces& faces = FacesOf(family);
    return bold ? faces.bold : faces.regular;
}

long Fonts::Index(std::string_view family, bool bold) {
    const Faces& faces = FacesOf(family);
    return bold ? faces.boldIndex : faces.regularIndex;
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
    TTF_Font* Get(const std::string& file, long index, int pixels) {
        if (!ready_ || failed_.count(file)) return nullptr;
        TTF_Font*& font = open_[{file + '#' + std::to_string(index), pixels}];
        if (!font) {
            font = TTF_OpenFontIndex(file.c_str(), pixels, index);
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
    const long index = Index(family, bold);
    Size& size = sizes.Entry(text, file + '#' + std::to_string(index), pixels, found);
    if (found) return size;
    TTF_Font* font = fonts.Get(file, index, pixels);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) w = h = 0;
    if (w > 0) w = LineLayout::Lay(font, text);
    size = {w, h};
    return size;
}

}  // namespace eng
