/*
 * Shows the simulated SDK's advertisements and passes presses back to it. Install adds a draw
 * callback and a pointer callback; each takes a fresh snapshot of the SDK, so the overlay has no
 * state of its own. Both get the card's geometry from Layout::For, which keeps what is drawn and
 * what is hit in step. The callbacks hold references to the SDK and the engine, so Remove must be
 * called before either is destroyed.
 */
#include "services/AdOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "services/mediation/SimulatedMediation.h"

namespace QVBaseCore {

namespace {
// Above every screen and effect.
constexpr int kOrder = 1000;

struct Product {
    const char* name;
    const char* line;
    eng::Color colour;
};
// The pick in DrawCard uses the array's size, so a product can be added here without another
// change.
constexpr Product kProducts[] = {
    {"Fizzy Pop", "The soda that bubbles back", {0.95f, 0.35f, 0.30f, 1}},
    {"Sky Runner 3", "Jump the clouds. Free to play", {0.25f, 0.55f, 0.95f, 1}},
    {"Crunch Flakes", "Breakfast, but louder", {0.98f, 0.75f, 0.20f, 1}},
    {"Zen Garden", "Rake, relax, repeat", {0.35f, 0.75f, 0.45f, 1}},
};

// Centred both ways, so the positions given to DrawText are the middle of the text.
eng::TextStyle Style(float size, eng::Color colour, bool bold = false) {
    eng::TextStyle s;
    s.size = size;
    s.color = colour;
    s.bold = bold;
    s.align = eng::TextStyle::Align::Center;
    s.valign = eng::TextStyle::VAlign::Middle;
    return s;
}

// The space's pixels per window point, 0 without a window (see Layout::For).
float PointPixels(float spaceHeight, const std::optional<eng::Size>& window) {
    // A space 2400 high on a window 800 points high gives 3. The 0 for no window switches off the
    // close mark's minimum size in Layout::For.
    return window && window->height > 0 ? spaceHeight / static_cast<float>(window->height) : 0;
}

void DrawCard(eng::Renderer& r, const mediation::SimulatedMediation::Screen& s, float w, float h) {
    using Format = mediation::SimulatedMediation::Format;
    // The remainder cycles through the products: with four of them, advertisement 5 shows index 1.
    const Product& p = kProducts[s.adNumber % std::size(kProducts)];
    // Drawn first, as a nearly opaque backdrop over the whole output; the card goes on top of it.
    r.FillRect({0, 0, w, h}, {0.05f, 0.05f, 0.08f, 0.92f});
    const AdOverlay::Layout at = AdOverlay::Layout::For(w, h, PointPixels(h, r.windowSize()));
    const float cw = at.width, ch = at.height, cx = at.x, cy = at.y;
    r.FillRect({cx, cy, cw, ch}, {0.97f, 0.97f, 0.95f, 1});
    r.FillRect({cx, cy, cw, ch * 0.45f}, p.colour);
    // The product: a can with a bright label.
    const eng::Vec2 centre{w / 2, cy + ch * 0.225f};
    // The 0.225 in the centre is half of the coloured band's 0.45, which puts the can in the
    // middle of the band.
    r.FillBox(centre, {cw * 0.22f, ch * 0.3f}, 0, {0.98f, 0.98f, 0.98f, 1});
    r.FillCircle(centre, cw * 0.08f, p.colour);
    r.DrawText(p.name, {w / 2, cy + ch * 0.58f}, Style(h * 0.045f, {0.1f, 0.1f, 0.12f, 1}, true));
    r.DrawText(p.line, {w / 2, cy + ch * 0.68f}, Style(h * 0.025f, {0.3f, 0.3f, 0.35f, 1}));
    // The button spans 0.78 to 0.88 of the card's height, so its text sits at 0.83.
    r.FillRect({cx + cw * 0.25f, cy + ch * 0.78f, cw * 0.5f, ch * 0.1f}, p.colour);
    r.DrawText("GET IT NOW", {w / 2, cy + ch * 0.83f}, Style(h * 0.028f, {1, 1, 1, 1}, true));
    r.DrawText("AD", {cx + cw * 0.06f, cy + ch * 0.05f}, Style(h * 0.02f, {1, 1, 1, 0.9f}, true));

    const eng::TextStyle top = Style(h * 0.028f, {1, 1, 1, 1}, true);
    if (s.secondsLeft > 0) {
        // Rounded up, so 0.2 s left still reads 1 and the countdown never shows 0.
        const int left = static_cast<int>(std::ceil(s.secondsLeft));
        r.DrawText(s.format == Format::Rewarded ? fmt::format("Reward in {}", left)
                                                : fmt::format("Closes in {}", left),
                   {w / 2, cy - h * 0.04f}, top);
    } else {
        // The mark is drawn only once the time has run out, the same condition the pointer
        // callback sets for closing.
        const eng::Vec2 mark{at.markX, at.markY};
        r.FillCircle(mark, at.markRadius, {1, 1, 1, 0.9f});
        r.DrawText("X", mark, Style(h * 0.03f, {0.1f, 0.1f, 0.1f, 1}, true));
        if (s.format == Format::Rewarded)
            r.DrawText("Reward granted", {w / 2, cy - h * 0.04f}, top);
    }
}

void DrawBanner(eng::Renderer& r, float w, float h) {
    // On a screen 1000 high the strip is 60 high, from 940 to the bottom edge, with its text
    // centred at 970.
    const float bh = h * AdOverlay::kBannerHeightShare;
    r.FillRect({0, h - bh, w, bh}, {0.12f, 0.14f, 0.2f, 0.95f});
    r.DrawText("Sky Runner 3  -  play free today", {w / 2, h - bh / 2},
               Style(bh * 0.4f, {1, 1, 1, 1}, true));
}
}  // namespace

// For 1000 x 2000 at 3 pixels per point, the card is 800 x 1200 at (100, 400) and the mark is
// centred at (880, 320). Its radius is max(50, 22 * 3) = 66 and its hit radius max(80, 66) = 80,
// which just touches the card's top edge.
AdOverlay::Layout AdOverlay::Layout::For(float w, float h, float pointPixels) {
    Layout l;
    l.width = w * 0.8f;
    l.height = h * 0.6f;
    l.x = (w - l.width) / 2;
    l.y = (h - l.height) / 2;
    l.markX = l.x + l.width - w * 0.02f;
    l.markY = l.y - h * 0.04f;
    // kMinMarkPoints is a width across, hence the half for a radius.
    l.markRadius = std::max(h * 0.025f, kMinMarkPoints / 2 * pointPixels);
    // Never less than the drawn radius, so the whole visible mark can be pressed even when the
    // minimum size applies.
    l.markHitRadius = std::max(h * 0.04f, l.markRadius);
    return l;
}

bool AdOverlay::Layout::OnCard(float px, float py) const {
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

bool AdOverlay::Layout::OnMark(float px, float py) const {
    return std::hypot(px - markX, py - markY) <= markHitRadius;
}

AdOverlay::Handle AdOverlay::Install(eng::Engine& engine, mediation::SimulatedMediation& sdk) {
    Handle handle;
    if (auto* render = engine.GetSystem<eng::RenderSystem>())
        handle.draw = render->AddOverlay(kOrder, [&sdk](eng::Renderer& r) {
            const auto s = sdk.Snapshot();
            const eng::Size size = r.outputSize();
            const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
            // The banner goes first, so a card shown at the same time covers it.
            if (s.bannerVisible) DrawBanner(r, w, h);
            if (s.format != mediation::SimulatedMediation::Format::None) DrawCard(r, s, w, h);
        });
    if (auto* input = engine.GetSystem<eng::Input>())
        handle.input = input->AddCapture([&sdk, &engine](const eng::PointerEvent& e) {
            const auto s = sdk.Snapshot();
            // False lets the event through to the screens below, so a banner alone blocks nothing.
            if (s.format == mediation::SimulatedMediation::Format::None) return false;
            // Moves and releases are swallowed too while a card is up; only a press acts.
            if (e.type != eng::PointerEvent::Type::Down) return true;
            // The input's pixels span the application's default window size.
            const auto& id = eng::Application::identity();
            // Looked up for each event; without a renderer the layout is purely proportional.
            const auto* render = engine.GetSystem<eng::RenderSystem>();
            const eng::Renderer* renderer = render ? render->renderer() : nullptr;
            const float h = static_cast<float>(id.height);
            const Layout at = Layout::For(
                static_cast<float>(id.width), h,
                PointPixels(h, renderer ? renderer->windowSize() : std::optional<eng::Size>{}));
            // The mark is tested before the card because a mark enlarged for fingers can reach
            // over the card's top edge, and there closing must win. Until the time is up, the same
            // spot counts as the card.
            if (s.secondsLeft <= 0 && at.OnMark(e.x, e.y))
                sdk.Close();
            else if (at.OnCard(e.x, e.y))
                sdk.Click();
            return true;
        });
    return handle;
}

// A zero handle means that part was never added, so it is skipped; this also makes a default
// Handle valid here.
void AdOverlay::Remove(eng::Engine& engine, Handle handle) {
    if (auto* render = engine.GetSystem<eng::RenderSystem>(); render && handle.draw)
        render->RemoveOverlay(handle.draw);
    if (auto* input = engine.GetSystem<eng::Input>(); input && handle.input)
        input->RemoveListener(handle.input);
}

}  // namespace QVBaseCore
