#pragma once

#include <string>

namespace eng {

// A message for a person in front of the screen, outside any window of the game: what a
// program launched from a menu, with nobody watching its terminal, has to say before it ends.
class MessageBox {
  public:
    // Shows an error box with `title` and `text` and waits until it is dismissed; false when
    // no box can be shown (no display).
    static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace eng
