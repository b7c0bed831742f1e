/*
 * Shows an SDL error box with no parent window; SDL's 0 becomes true.
 */
#include "engine/platform/MessageBox.h"

#include <SDL.h>

namespace eng {

bool MessageBox::ShowError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

}  // namespace eng
