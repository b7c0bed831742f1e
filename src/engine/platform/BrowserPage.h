#pragma once

#include <string>

namespace eng {

// What the page around the browser build offers beyond SDL: whether its audio may sound yet,
// the phone's vibration motor and the system's share sheet. The desktop build has none of
// these: there the audio is never locked, and Vibrate and OfferShare do nothing.
class BrowserPage {
  public:
    // True while the page's audio waits for the player's first gesture: a sound started now
    // would be held and heard late, all at once with the others.
    static bool AudioLocked();
    // One vibration of `milliseconds`; false when the device has no motor the page can use.
    static bool Vibrate(int milliseconds);
    // Where the browser can hand a text to the system's share sheet (the Web Share API), the
    // page shows a share button over the game until WithdrawShare; a press opens the sheet
    // with `title`, `text` and the page's address. Elsewhere nothing is shown.
    static void OfferShare(const std::string& title, const std::string& text);
    static void WithdrawShare();
    // The catalogue the game now speaks ("de", "ja"; empty: the texts as written), which the
    // player's setting may have chosen over the browser's languages: the page keeps it for
    // its own texts and the fonts it loads on the next visit.
    static void LanguageInUse(const std::string& code);
};

}  // namespace eng
