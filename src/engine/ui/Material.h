#pragma once

#include <memory>
#include <string>

#include "engine/core/Vec3.h"

namespace eng {

// How a UI graphic is shaded. A material is a ".json" resource with a "material" object:
//   {"material": {"grey": true, "brightness": 0.9}}
// `grey` draws the graphic desaturated (sprites through a greyscale copy of their image,
// colours by their luminance); `brightness` multiplies the result.
class Material {
  public:
    std::string path;  // resource path it came from (empty for materials made in code)
    bool grey = false;
    float brightness = 1;

    // The material at resource `path`, cached; null (logged) when there is none there or
    // the resource is not a material.
    static std::shared_ptr<const Material> Load(const std::string& path);

    // The colour `c` as this material shades it.
    Color Apply(Color c) const;
};

}  // namespace eng
