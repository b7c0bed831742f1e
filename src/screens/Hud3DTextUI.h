#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "ui/IFloatingLabels.h"
#include "ui/UIBase.h"

namespace eng {
class Camera;
class Canvas;
class Component;
class Text;
}  // namespace eng

namespace QVBaseCore {

// The floating labels of the gates ("x3", "-5"): one text per gate, kept over the gate's
// position on screen every frame once the camera has moved (placed before, they trailed the
// gates through every camera slide). Labels are pooled: a hidden label waits in the free
// queue for the next gate, so their number only grows to the most gates labelled at once.
class Hud3DTextUI : public UIBase, public IFloatingLabels {
  public:
    // One gate's label. The gate is held weakly: a gate removed without recycling its label
    // leaves the label in place until ClearAll, and placing it is skipped.
    struct Item {
        eng::Ref<eng::Component> gate;
        eng::Ref<eng::Text> text;
    };

    // The hidden template of a label.
    eng::Ref<eng::Text> mDefaultText;
    std::map<const eng::Component*, Item> _OnUseItems;
    std::deque<eng::Ref<eng::Text>> _OnFressItems;
    // Set while ClearAll runs; placement is skipped meanwhile.
    bool isClear = false;

    void OnOpen(UIType type, std::any userdata) override;
    void Close() override;

    // Shows or updates the gate's label with `text`, over the gate's position.
    void AddText(eng::Component& gate, const std::string& text) override;
    // Hides the gate's label and returns it to the free queue.
    void RecircleText(const eng::Component& gate) override;
    // Hides every label in use.
    void ClearAll() override;

    BC_COMPONENT(Hud3DTextUI)
    // Authored: "mDefaultText".
    void Reflect(eng::FieldVisitor& v) override;
    void LateUpdate() override;

  private:
    void Place(const eng::Component& gate, eng::Text& label);
    void Place(const eng::Component& gate, eng::Text& label, eng::Camera& camera,
               eng::Canvas& canvas);
};

}  // namespace QVBaseCore
