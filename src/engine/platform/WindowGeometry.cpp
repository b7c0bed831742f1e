/*
 * Works out where a window opens by rectangle arithmetic and keeps the last placement in a small
 * JSON file. Load reads a placement, Choose fits it to the displays present now or falls back to
 * First when there is none, and Save writes the same five keys that Load looks up. Load checks
 * form and range only, so its rectangle may lie on no display until Choose has moved it. A file
 * that fails to read or write gives a warning and an empty or false result, not an exception.
 */
#include "engine/platform/WindowGeometry.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/FileUtil.h"

namespace eng {
namespace {

long long Area(const IntRect& r) {
    return r.empty() ? 0 : static_cast<long long>(r.w) * r.h;
}

// The display a saved window belongs on.
const IntRect& DisplayFor(const std::vector<IntRect>& displays, const IntRect& window) {
    const int cx = window.x + window.w / 2, cy = window.y + window.h / 2;
    // Right and bottom edges are exclusive, so a centre on the seam of two adjoining displays
    // belongs to one of them only.
    for (const IntRect& d : displays)
        if (cx >= d.x && cx < d.x + d.w && cy >= d.y && cy < d.y + d.h) return d;
    const IntRect* best = &displays.front();
    // The strict comparison keeps the earlier display on a tie, and the first one when the window
    // overlaps none.
    for (const IntRect& d : displays)
        if (Area(d.Intersection(window)) > Area(best->Intersection(window))) best = &d;
    return *best;
}

// `value` moved into [low, high]; `low` when the range is empty.
int Within(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

WindowGeometry::Placement WindowGeometry::First(const IntRect& usable, Size aspect) {
    const int roomW = std::max(1, usable.w);
    const int roomH = std::max(1, usable.h - kTitleBar);
    const int aw = std::max(1, aspect.width), ah = std::max(1, aspect.height);
    // The height that fits both ways, in whole pixels of the aspect's shape.
    int h = std::min(roomH, static_cast<int>(static_cast<long long>(roomW) * ah / aw));
    // The width follows from the final height: a usable area of 1920x1080 and the shape 180x320
    // leave 1040 rows below the title bar, so h is 1040 and w is 585.
    int w = static_cast<int>(static_cast<long long>(h) * aw / ah);
    w = std::max(1, w);
    h = std::max(1, h);
    const int top = usable.y + (usable.h - (h + kTitleBar)) / 2 + kTitleBar;
    return {{usable.x + (usable.w - w) / 2, top, w, h}, false};
}

WindowGeometry::Placement WindowGeometry::Choose(const std::vector<IntRect>& displays,
                                                 const std::optional<Placement>& saved,
                                                 Size aspect) {
    // With no display there is nothing to fit to: the saved rectangle is dropped and just its
    // full-screen flag survives.
    if (displays.empty()) return {{0, 0, aspect.width, aspect.height}, saved && saved->fullscreen};
    if (!saved) return First(displays.front(), aspect);
    const IntRect& d = DisplayFor(displays, saved->rect);
    const int roomH = std::max(1, d.h - kTitleBar);
    // The minimum is itself cut to the display first, since std::clamp needs a low bound no
    // greater than its high one.
    const int w = std::clamp(saved->rect.w, std::min(kMinSize.width, d.w), std::max(1, d.w));
    const int h = std::clamp(saved->rect.h, std::min(kMinSize.height, roomH), roomH);
    const int x = Within(saved->rect.x, d.x, d.x + d.w - w);
    const int y = Within(saved->rect.y, d.y + kTitleBar, d.y + d.h - h);
    return {{x, y, w, h}, saved->fullscreen};
}

std::optional<WindowGeometry::Placement> WindowGeometry::Load(const std::string& path) {
    auto damaged = [&path](const std::string& why) -> std::optional<Placement> {
        Log::Warning("the window's last place " + path + " is ignored: " + why);
        return std::nullopt;
    };
    std::optional<std::string> text;
    try {
        text = FileUtil::ReadAll(path, kMaxFileBytes);
    } catch (const std::exception& e) {
        return damaged(e.what());
    }
    if (!text) return std::nullopt;
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    // With exceptions turned off, malformed text parses to a discarded value, which isn't an
    // object either, so one test covers both.
    if (!j.is_object()) return damaged("it isn't a JSON object");
    Placement p;
    for (auto [key, field] : {std::pair{"x", &p.rect.x}, std::pair{"y", &p.rect.y},
                              std::pair{"width", &p.rect.w}, std::pair{"height", &p.rect.h}}) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer())
            return damaged(std::string("no whole \"") + key + "\"");
        const long long v = it->get<long long>();
        // Beyond any desktop: a window of a million pixels is no one's.
        if (v < -1'000'000 || v > 1'000'000)
            return damaged(std::string("\"") + key + "\" is out of range");
        *field = static_cast<int>(v);
    }
    if (p.rect.w <= 0 || p.rect.h <= 0) return damaged("its size isn't positive");
    auto full = j.find("fullscreen");
    if (full != j.end() && !full->is_boolean())
        return damaged("\"fullscreen\" isn't true or false");
    // A file without the key opens windowed.
    p.fullscreen = full != j.end() && full->get<bool>();
    return p;
}

bool WindowGeometry::Save(const std::string& path, const Placement& p) {
    const nlohmann::json j = {{"x", p.rect.x},
                              {"y", p.rect.y},
                              {"width", p.rect.w},
                              {"height", p.rect.h},
                              {"fullscreen", p.fullscreen}};
    try {
        FileUtil::WriteAtomic(path, j.dump() + "\n");
        return true;
    } catch (const std::exception& e) {
        Log::Warning("the window's place can't be kept in " + path + ": " + e.what());
        return false;
    }
}

}  // namespace eng
