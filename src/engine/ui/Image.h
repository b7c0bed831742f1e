#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (a PNG resource) or, without one, a plain colour rectangle (with rounded corners
// when `cornerRadius` > 0), drawn over the element's rectangle.
//
// Types: Simple stretches the sprite over the rectangle (keeping the sprite's aspect, centred,
// with `preserveAspect`); Sliced keeps `border` canvas units of the sprite's edges unstretched
// (nine-slice; `border` texels of the image at 1:1); Filled draws `fillAmount` (0..1) of it:
// Horizontal from the left (fillOrigin 0) or right (1), Vertical from the bottom (0) or top
// (1), Radial360 clockwise (`fillClockwise`) or not from the top (fillOrigin 0), right (1),
// bottom (2) or left (3).
class Image : public Graphic {
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    std::shared_ptr<ImageAsset> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;  // clamped to 0..1 when drawn
    bool fillClockwise = true;
    bool preserveAspect = false;
    float border = 0;        // Sliced: edge width, canvas units and image texels
    float cornerRadius = 0;  // plain colour: rounded corners, canvas units

    // Loads the sprite at resource `path` (an empty path clears it); false (logged) when
    // there is no image there.
    bool SetSprite(const std::string& path);

    BC_COMPONENT(Image)
    // Authored: Graphic's fields, "sprite" (resource path), "imageType", "fillMethod",
    // "fillOrigin", "fillAmount", "fillClockwise", "preserveAspect", "border",
    // "cornerRadius".
    void Reflect(FieldVisitor& v) override;
    void Paint(UIPainter& painter) override;
};

}  // namespace eng
