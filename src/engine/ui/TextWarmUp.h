#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace eng {

class Renderer;

// The texts of screen templates made ahead of the frame that first shows them: each font size
// opened, its glyphs rendered and each text's texture made, a slice a frame while the game
// loads, so that frame finds them ready instead of paying for all of them at once. Only what
// DrawText would make anyway is made; nothing is drawn.
class TextWarmUp {
  public:
    // Queues the texts of the template `tree` (its Text components, at any depth), in their
    // player's language.
    void Add(const nlohmann::json& tree);
    // Makes queued texts on `renderer`, at the scale its output gives the canvas, until
    // `budgetSeconds` are spent; the number still queued.
    size_t Step(Renderer& renderer, double budgetSeconds);
    size_t queued() const { return items_.size(); }

  private:
    struct Item {
        std::string text;
        std::string font;
        float fontSize;
        bool bold;
        float outlineWidth;
    };
    std::deque<Item> items_;
};

}  // namespace eng
