/*
 * Shifts a layer vertically by a limited share of the camera's offset from the layer's parent,
 * always measured from the local position stored in Start, so shifts never add up.
 */
#include "effects/ParallaxLayer.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace QVBaseCore {

void ParallaxLayer::Reflect(eng::FieldVisitor& v) {
    v.Field("factor", factor);
    v.Field("range", range);
}

void ParallaxLayer::Start() {
    home_ = transform().localPosition();
}

eng::Vec3 ParallaxLayer::PlaceFor(float cameraY, float viewY) const {
    // With factor 0.5 and range 2, a camera 10 above the view asks for 5 and gets 2. A negative
    // range would break std::clamp's precondition.
    return {home_.x, home_.y + std::clamp((cameraY - viewY) * factor, -range, range), home_.z};
}

void ParallaxLayer::LateUpdate() {
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    const eng::Transform* parent = transform().parent();
    const float viewY = parent ? parent->position().y : 0.f;
    transform().SetLocalPosition(PlaceFor(camera->transform().position().y, viewY));
}

}  // namespace QVBaseCore
