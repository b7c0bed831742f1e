#include "engine/platform/BrowserPage.h"

#include "engine/platform/Language.h"

namespace {

// The page's own texts (web/page.js, web/index.html): most show before the program runs, so
// the page translates them itself, from a table web/page-texts.py makes of the compiled
// catalogues at build time. Listed here so that the catalogues' extractor finds them; the
// build refuses a page text missing from this list. {0} stands for what the page fills in.
[[maybe_unused]] constexpr const char* kPageTexts[] = {
    eng::TrNoop("Loading…"),
    eng::TrNoop("Starting…"),
    eng::TrNoop("This link's options can't be used:"),
    eng::TrNoop("Play without the options"),
    eng::TrNoop("\"{0}\" in the page's address is not an option name (letters, digits and -)"),
    eng::TrNoop("Ball Cascade is open in another tab.\nPlay here, and the game there stops and "
                "keeps your progress."),
    eng::TrNoop("Play here"),
    eng::TrNoop("Waiting for the other tab to save…"),
    eng::TrNoop("Ball Cascade went on in another tab; your progress went with it."),
    eng::TrNoop("Turn your phone upright"),
    eng::TrNoop("Share"),
    eng::TrNoop("The game could not be loaded. Check the connection and try again."),
    eng::TrNoop("Try again"),
    eng::TrNoop("The game stopped: {0}"),
    eng::TrNoop("The game stopped ({0}); the console says why."),
    eng::TrNoop("Start again"),
    eng::TrNoop("Playing headless, faster than real time: nothing is drawn.\nThe report goes to "
                "the console."),
};

}  // namespace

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

EM_JS(void, bc_page_language_in_use, (const char* code), {
    if (Module.bcLanguageInUse) Module.bcLanguageInUse(UTF8ToString(code));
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

void BrowserPage::LanguageInUse(const std::string& code) {
    bc_page_language_in_use(code.c_str());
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

void BrowserPage::LanguageInUse(const std::string&) {}

}  // namespace eng

#endif
