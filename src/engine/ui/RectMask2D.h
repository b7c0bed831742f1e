#pragma once

#include "engine/scene/Component.h"

namespace eng {

// Clips the drawing and the ray casts of everything below its object to its RectTransform's
// rectangle (taken upright in canvas space): scrolling lists.
class RectMask2D : public Component {
  public:
    BC_COMPONENT(RectMask2D)
};

}  // namespace eng
