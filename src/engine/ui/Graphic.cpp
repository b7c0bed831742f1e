#include "engine/ui/Graphic.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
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
    if (!materialPath_.empty() && (!material_ || material_->path != materialPath_))
        material_ = Material::Load(materialPath_);
}

Color Graphic::ShadedColor() const {
    return material_ ? material_->Apply(color) : color;
}

}  // namespace eng
