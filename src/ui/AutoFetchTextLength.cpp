/*
 * Returns only the width of the measured text; a style other than exactly Bold is passed on as not
 * bold.
 */
#include "ui/AutoFetchTextLength.h"

#include "engine/render/Fonts.h"

namespace QVBaseCore {

float AutoFetchTextLength::FetchWidthWithText(const std::string& text, const std::string& font,
                                              int fontSize, eng::Text::Style fontStyle) {
    return static_cast<float>(
        eng::Fonts::Measure(text, font, fontSize, fontStyle == eng::Text::Style::Bold).width);
}

}  // namespace QVBaseCore
