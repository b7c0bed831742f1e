#pragma once

#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace eng {

class Graphic;
class Image;
class RectTransform;

// Tweens of UI elements, started at once and bound to the element (see Tweens.h).
namespace UITweens {

TweenPtr AnchorPos(RectTransform& rect, Vec3 end, float duration);
TweenPtr AnchorPosY(RectTransform& rect, float y, float duration);
TweenPtr Size(RectTransform& rect, Vec3 end, float duration);
TweenPtr FillAmount(Image& image, float end, float duration);
// The graphic's alpha.
TweenPtr Fade(Graphic& graphic, float alpha, float duration);
TweenPtr ColorTo(Graphic& graphic, Color end, float duration);

}  // namespace UITweens
}  // namespace eng
