/*
 * Prepares the texts of screen templates in small slices before they are shown. Add walks a
 * template tree and queues what it finds, and Step takes items from the front until the time or
 * the queue runs out. Both mirror what Text does with the same fields, since a text prepared in
 * another size, font or outline would not match the one painted.
 */
#include "engine/ui/TextWarmUp.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFieldReader.h"
#include "engine/platform/Language.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace eng {

namespace {

// A number field of a component, or `otherwise` when it is missing or not a number.
float Number(const nlohmann::json& c, const char* key, float otherwise) {
    const auto it = c.find(key);
    return it != c.end() && it->is_number() ? it->get<float>() : otherwise;
}

}  // namespace

void TextWarmUp::Add(const nlohmann::json& tree) {
    if (!tree.is_object()) return;
    if (const auto components = tree.find("components");
        components != tree.end() && components->is_array()) {
        for (const nlohmann::json& c : *components) {
            if (!c.is_object() || c.value("type", "") != "Text") continue;
            const auto text = c.find("text");
            if (text == c.end() || !text->is_string() ||
                text->get_ref<const std::string&>().empty())
                continue;
            // A default Text supplies the values for fields the template leaves out, so a changed
            // default in Text carries over here.
            const Text defaults;
            Color rim = defaults.outlineColor;
            if (const auto it = c.find("outlineColor"); it != c.end())
                JsonFieldReader::ToColor(*it, rim);
            // As in Text::Paint, a fully transparent outline colour counts as no outline.
            const float outline = rim.a > 0 ? Number(c, "outlineWidth", defaults.outlineWidth) : 0;
            // The text is translated here, on queueing, but its font family is resolved later, in
            // Step.
            items_.push_back({Tr(text->get_ref<const std::string&>().c_str()),
                              c.value("font", defaults.font),
                              Number(c, "fontSize", defaults.fontSize),
                              Number(c, "fontStyle", 0) == 1, outline});
        }
    }
    if (const auto children = tree.find("children"); children != tree.end() && children->is_array())
        for (const nlohmann::json& child : *children) Add(child);
}

size_t TextWarmUp::Step(Renderer& renderer, double budgetSeconds) {
    const auto start = std::chrono::steady_clock::now();
    const Size out = renderer.outputSize();
    // This is the ratio UIPainter derives from its viewport; with a viewport twice the reference
    // width, a 48 unit font is prepared at 96 pixels.
    const float scale =
        static_cast<float>(Viewport::Letterbox(out.width, out.height).w) / Canvas::kReferenceWidth;
    // The clock is read before an item, not during it, so one slow text can overrun the budget,
    // and a budget of 0 prepares nothing.
    while (!items_.empty() &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
               budgetSeconds) {
        const Item item = std::move(items_.front());
        items_.pop_front();
        TextStyle style = Text::FontStyle(item.font, item.fontSize,
                                          item.bold ? Text::Style::Bold : Text::Style::Normal,
                                          item.outlineWidth, scale);
        style.color = {1, 1, 1, 1};
        renderer.PrepareText(item.text, style);
    }
    return items_.size();
}

}  // namespace eng
