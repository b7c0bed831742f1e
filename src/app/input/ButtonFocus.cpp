/*
 * Keeps a pad's focus on one button of the top screen and draws a frame around it. Move collects
 * the pressable buttons of that screen and stores the pick with its screen; Current tests both
 * again whenever it is asked, so a stale focus goes away without any notice from the screens. Draw
 * goes through Current too, which means that drawing a frame can also drop the focus.
 */
#include "app/input/ButtonFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autoplay/AutoPlayer.h"
#include "engine/input/WindowEvents.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace QVBaseCore {
namespace {

// Below the advertisements' layer (1000), above everything of the game.
constexpr int kOverlayOrder = 900;
constexpr eng::Color kMark{1.0f, 0.84f, 0.2f, 1};
constexpr float kMarkThickness = 5;  // output pixels
constexpr float kMarkMargin = 6;     // output pixels around the button

// Depth first, a parent before its children. An inactive object ends the descent, so nothing below
// it is collected.
void CollectButtons(eng::GameObject& object, std::vector<eng::Button*>& out) {
    if (!object.activeInHierarchy()) return;
    if (auto* button = object.GetComponent<eng::Button>()) out.push_back(button);
    for (size_t i = 0; i < object.childCount(); ++i) CollectButtons(*object.child(i), out);
}

eng::RenderSystem* Render() {
    eng::Engine* engine = eng::Engine::CurrentOrNull();
    return engine ? engine->GetSystem<eng::RenderSystem>() : nullptr;
}

}  // namespace

ButtonFocus::~ButtonFocus() {
    Detach();
}

void ButtonFocus::Attach() {
    // Zero stands for "no overlay", so a second Attach adds no second mark.
    if (_overlay) return;
    if (eng::RenderSystem* render = Render())
        _overlay = render->AddOverlay(kOverlayOrder, [this](eng::Renderer& r) { Draw(r); });
}

void ButtonFocus::Detach() {
    if (!_overlay) return;
    // The overlay's callback holds `this`, so it has to go before the object does. When the engine
    // has already gone, only the id is reset.
    if (eng::RenderSystem* render = Render()) render->RemoveOverlay(_overlay);
    _overlay = 0;
}

UIBase* ButtonFocus::TopScreen() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    const auto& types = AllUITypes();
    // Walks the types from the last to the first. An open screen without a pressable button is
    // passed over, so the one beneath it can take the focus.
    for (auto it = types.rbegin(); it != types.rend(); ++it) {
        UICache* record = ui->GetUI(*it);
        UIBase* screen = record && record->isActive ? record->UI() : nullptr;
        if (screen && !Targets(*screen).empty()) return screen;
    }
    return nullptr;
}

std::vector<ButtonFocus::Target> ButtonFocus::Targets(UIBase& screen) {
    std::vector<eng::Button*> buttons;
    CollectButtons(*screen.gameObject(), buttons);
    std::vector<Target> targets;
    for (eng::Button* button : buttons) {
        eng::Vec3 at;
        if (AutoPlayer::ButtonPoint(*button, at)) targets.push_back({button, at});
    }
    return targets;
}

bool ButtonFocus::Move(int dx, int dy) {
    UIBase* screen = TopScreen();
    if (!screen) {
        Clear();
        return false;
    }
    const std::vector<Target> targets = Targets(*screen);
    eng::Button* current = Current();
    const auto from = std::find_if(targets.begin(), targets.end(),
                                   [current](const Target& t) { return t.button == current; });
    const Target* pick = nullptr;
    // With nothing focused the direction is ignored. The minimum exists because TopScreen returns
    // a screen only when its target list isn't empty.
    if (from == targets.end()) {
        // The top button first, the leftmost of a row.
        pick = &*std::min_element(targets.begin(), targets.end(), [](auto& a, auto& b) {
            return std::tie(a.at.y, a.at.x) < std::tie(b.at.y, b.at.x);
        });
    } else {
        // The nearest button that way; one beside the line counts double its offset.
        float best = std::numeric_limits<float>::max();
        for (const Target& t : targets) {
            // `along` is the distance in the wanted direction, `across` the offset from that line.
            // Moving right from (100, 100), a button at (200, 110) scores 100 + 2 * 10 = 120 and
            // one at (150, 160) scores 50 + 2 * 60 = 170, so the first wins although the second is
            // nearer along the line.
            const float along = (t.at.x - from->at.x) * static_cast<float>(dx) +
                                (t.at.y - from->at.y) * static_cast<float>(dy);
            const float across = std::abs((t.at.x - from->at.x) * static_cast<float>(dy) -
                                          (t.at.y - from->at.y) * static_cast<float>(dx));
            // Leaves out the focused button itself, whose distance is 0, and those level with it
            // or behind it.
            if (along <= 1) continue;
            if (const float score = along + 2 * across; score < best) {
                best = score;
                pick = &t;
            }
        }
        if (!pick) return true;  // nothing further that way: the focus stays
    }
    _button = eng::Ref<eng::Button>(pick->button);
    _screen = eng::Ref<UIBase>(screen);
    return true;
}

eng::Button* ButtonFocus::Current() {
    eng::Button* button = _button.Get();
    eng::Vec3 at;
    // Comparing with TopScreen drops the focus when another screen with pressable buttons opens
    // above, even if the old button could still be pressed.
    if (!button || !_screen || _screen.Get() != TopScreen() ||
        !AutoPlayer::ButtonPoint(*button, at)) {
        Clear();
        return nullptr;
    }
    return button;
}

void ButtonFocus::Draw(eng::Renderer& r) {
    eng::Button* button = Current();
    if (!button) return;
    const auto* rect = button->gameObject()->GetComponent<eng::RectTransform>();
    auto* canvas = eng::Canvas::Find(button->gameObject());
    eng::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    if (!rect || !root) return;
    // The button's corners in output pixels: root canvas units to input pixels, then through
    // the letterboxed field to the output.
    const eng::Size size = r.outputSize();
    const eng::WindowEvents::FieldMapping m = eng::WindowEvents::Mapping(size.width, size.height);
    const eng::UIRect box = rect->rect();
    auto corner = [&](float x, float y) {
        const eng::Vec3 screen =
            eng::EventSystem::CanvasToScreen(rect->LocalToAncestor({x, y, 0}, root->gameObject()));
        // Dividing by the scale turns input pixels into output pixels; the field's offset then
        // skips the letterbox bars.
        return eng::Vec2{screen.x / m.sx + m.fx, screen.y / m.sy + m.fy};
    };
    const eng::Vec2 a = corner(box.x, box.y + box.height);  // top left
    const eng::Vec2 b = corner(box.x + box.width, box.y);   // bottom right
    // Taking the smaller and larger of the two corners keeps the margin outside the button even if
    // a mirrored transform swaps them.
    const float left = std::min(a.x, b.x) - kMarkMargin, right = std::max(a.x, b.x) + kMarkMargin;
    const float top = std::min(a.y, b.y) - kMarkMargin, bottom = std::max(a.y, b.y) + kMarkMargin;
    r.DrawLine({left, top}, {right, top}, kMarkThickness, kMark);
    r.DrawLine({right, top}, {right, bottom}, kMarkThickness, kMark);
    r.DrawLine({right, bottom}, {left, bottom}, kMarkThickness, kMark);
    r.DrawLine({left, bottom}, {left, top}, kMarkThickness, kMark);
}

}  // namespace QVBaseCore
