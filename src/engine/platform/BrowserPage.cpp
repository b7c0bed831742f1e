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

// The button is the page's (page.js: Module.bcOfferShare), so its press is the gesture the
// share sheet needs.
EM_JS(void, bc_page_offer_share, (const char* title, const char* text), {
    if (Module.bcOfferShare) Module.bcOfferShare(UTF8ToString(title), UTF8ToString(text));
});

EM_JS(void, bc_page_withdraw_share, (), {
    if (Module.bcOfferShare) Module.bcOfferShare(null, null);
});

namespace eng {

bool BrowserPage::AudioLocked() {
    return bc_page_audio_locked() != 0;
}

bool BrowserPage::Vibrate(int milliseconds) {
    return bc_page_vibrate(milliseconds) != 0;
}

void BrowserPage::OfferShare(const std::string& title, const std::string& text) {
    bc_page_offer_share(title.c_str(), text.c_str());
}

void BrowserPage::WithdrawShare() {
    bc_page_withdraw_share();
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

void BrowserPage::OfferShare(const std::string&, const std::string&) {}

void BrowserPage::WithdrawShare() {}

}  // namespace eng

#endif
