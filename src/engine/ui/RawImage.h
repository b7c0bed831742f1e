#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A texture (a PNG resource) stretched over the element's rectangle, or without one a plain
// colour fill: the dimming mask, backgrounds.
class RawImage : public Graphic {
  public:
    std::shared_ptr<ImageAsset> texture;

    BC_COMPONENT(RawImage)
    // Authored: Graphic's fields and "texture" (resource path).
    void Reflect(FieldVisitor& v) override;
    void Paint(UIPainter& painter) override;
};

}  // namespace eng
