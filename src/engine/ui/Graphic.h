#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Button;
class Material;
class UIPainter;

// Base of everything drawn on a canvas (image, raw image, text). It draws within its
// object's RectTransform (added when missing), tinted by `color`, shaded by its material.
// With `raycastTarget` set it is hit by the event system's ray casts over its rectangle
// (while enabled and active, whatever its alpha).
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rectTransform();
    // The material it draws with; null is the default UI material.
    const std::shared_ptr<const Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<const Material> m) { material_ = std::move(m); }
    // The button whose state tints this graphic (pressed, disabled); set by the button.
    void SetTintSource(Button* button);

    // Draws the graphic; the painter maps its local space to the output.
    virtual void Paint(UIPainter& painter) = 0;
    // True when the canvas point (in `painter`'s space) lies on the graphic for ray casts.
    virtual bool HitTest(Vec3 localPoint);

    // Authored: "color", "raycastTarget", "material" (a resource path).
    void Reflect(FieldVisitor& v) override;
    void Awake() override;

  protected:
    // The colour after the button tint and the material: what Paint should draw with.
    Color ShadedColor() const;
    // `c` through the button tint and the material.
    Color Shade(Color c) const;

  private:
    Ref<Button> tintSource_;
    std::shared_ptr<const Material> material_;
    std::string materialPath_;
};

}  // namespace eng
