/*
 * Gives drawable elements their rectangle, their hit area and their final colour. Reflect only
 * carries the material's path; Awake turns it into a material. When drawing, Shade multiplies in
 * the button's tint first, then applies the material.
 */
#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Material.h"

namespace eng {

RectTransform& Graphic::rectTransform() {
    auto* r = gameObject()->GetComponent<RectTransform>();
    return r ? *r : *gameObject()->AddComponent<RectTransform>();
}

bool Graphic::HitTest(Vec3 localPoint) {
    return rectTransform().rect().Contains(localPoint.x, localPoint.y);
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
    materialPath_ = material_ ? material_->path : std::string();
    v.Field("material", materialPath_);
}

void Graphic::Awake() {
    rectTransform();
    // A material whose path already matches is kept, which spares a lookup. A failed load leaves
    // null, so Shade returns the tinted colour unchanged.
    if (!materialPath_.empty() && (!material_ || material_->path != materialPath_))
        material_ = Material::Load(materialPath_);
}

void Graphic::SetTintSource(Button* button) {
    tintSource_ = button;
}

Color Graphic::Shade(Color c) const {
    if (const Button* b = tintSource_.Get(); b && b->enabled()) {
        const Color t = b->CurrentTint();
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return material_ ? material_->Apply(c) : c;
}

Color Graphic::ShadedColor() const {
    return Shade(color);
}

}  // namespace eng
