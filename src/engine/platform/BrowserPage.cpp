#include "engine/platform/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// SDL keeps its audio context on Module.SDL2; before SDL opens the audio there is none, and
// nothing can be held back.
EM_JS(int, bc_page_audio_locked, (), {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext && sdl.audioContext.state != "running" ? 1 : 0;
});

EM_JS(int, bc_page_vibrate, (int ms), {
    if (typeof navigator == "undefined" || typeof navigator.vibrate != "function") return 0;
    try {
        return navigator.vibrate(ms) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, bc_page_can_share, (),
      { return typeof navigator != "undefined" && typeof navigator.share == "function" ? 1 : 0; });

EM_JS(int, bc_page_share, (const char* title, const char* text), {
    if (typeof navigator == "undefined" || typeof navigator.share != "function") return 0;
    var data = {
        title : UTF8ToString(title),
        text : UTF8ToString(text),
        url : location.origin + location.pathname
    };
    navigator.share(data).catch(function(e) {
        // A player closing the sheet is an AbortError: nothing to say.
        if (e && e.name != "AbortError") console.warn("ballcascade: sharing failed: " + e);
    });
    return 1;
});

namespace eng {

bool BrowserPage::AudioLocked() {
    return bc_page_audio_locked() != 0;
}

bool BrowserPage::Vibrate(int milliseconds) {
    return bc_page_vibrate(milliseconds) != 0;
}

bool BrowserPage::CanShare() {
    return bc_page_can_share() != 0;
}

bool BrowserPage::Share(const std::string& title, const std::string& text) {
    return bc_page_share(title.c_str(), text.c_str()) != 0;
}

}  // namespace eng

#else

namespace eng {

bool BrowserPage::AudioLocked() {
    return false;
}

bool BrowserPage::Vibrate(int) {
    return false;
}

bool BrowserPage::CanShare() {
    return false;
}

bool BrowserPage::Share(const std::string&, const std::string&) {
    return false;
}

}  // namespace eng

#endif
