#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextStyle.h"

namespace eng {

// Rendered texts and the fonts they need, both in bounded least-recently-used caches. A text
// is rendered once in white per (string, size, weight, alignment, wrap width) and tinted when
// drawn, so a colour change costs nothing.
class TextCache {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool baked = false;  // colours rendered in (outlined text): draw untinted
    };

    TextCache(SDL_Renderer* renderer, bool smooth, size_t capacity = 256, size_t fonts = 24);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Font files for regular and bold text; clears both caches.
    void SetFonts(std::string regular, std::string bold);
    // The white texture of `text` in `style`, made on first use; null for an empty text or
    // when the font or SDL fails (logged once per font file). Valid until the next Get.
    const Entry* Get(std::string_view text, const TextStyle& style);
    // Width and height in pixels that Get would produce; {0, 0} when it would produce nothing.
    SDL_Point Measure(std::string_view text, const TextStyle& style);
    size_t size() const { return entries_.size(); }

  private:
    struct Cached {
        std::string key;
        Entry entry;
    };
    TTF_Font* Font(int pixels, bool bold, std::string_view family, int outline = 0);
    // The surface of `text` (null, logged, when it can't be drawn); one line of it.
    SDL_Surface* Render(std::string_view text, const TextStyle& style, int pixels, bool wrapped);
    SDL_Surface* RenderLine(const std::string& line, const TextStyle& style, int pixels,
                            bool wrapped);
    // Uploads `surface` (freed) as the entry under `key`, making room in the cache.
    const Entry* Store(std::string key, SDL_Surface* surface, bool baked);
    void Clear();

    SDL_Renderer* renderer_;
    bool smooth_;
    size_t capacity_;
    size_t fontCapacity_;
    bool ttfReady_ = false;
    // Empty: the "sans" family of Fonts.
    std::string regularPath_;
    std::string boldPath_;
    std::list<Cached> lru_;  // most recently used first
    std::unordered_map<std::string, std::list<Cached>::iterator> entries_;
    struct OpenFont {
        TTF_Font* font;
        uint64_t lastUse;
    };
    std::unordered_map<std::string, OpenFont> fonts_;  // key: file '|' pixels
    uint64_t clock_ = 0;
    std::unordered_map<std::string, bool> failedFonts_;
    // Sizes Measure found for one-line texts, by size, weight, family and text.
    static constexpr size_t kMeasuredCapacity = 4096;
    std::unordered_map<std::string, SDL_Point> measured_;
};

}  // namespace eng
