#pragma once

#include <string>

#include "engine/ui/Text.h"

namespace QVBaseCore {

class AutoFetchTextLength {
  public:
    // The width in canvas units of `text` laid out on one line in `font` at `fontSize` and
    // `fontStyle` (line spacing 1, no wrapping, no rich text).
    static float FetchWidthWithText(const std::string& text, const std::string& font, int fontSize,
                                    eng::Text::Style fontStyle);
};

}  // namespace QVBaseCore
