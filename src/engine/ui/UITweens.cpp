/*
 * Animates UI elements by handing the tween engine a getter, a setter, an end value and a duration
 * for one property. No start value is passed, since the getter supplies the current one. The
 * lambdas capture the element by reference, so they are valid only while it lives, and its address
 * goes along as the tween's target.
 */
#include "engine/ui/UITweens.h"

#include "engine/scene/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace eng::UITweens {

TweenPtr AnchorPos(RectTransform& rect, Vec3 end, float duration) {
    return Tweens::To(&rect, std::function<Vec3()>([&rect] { return rect.anchoredPosition(); }),
                      std::function<void(Vec3)>([&rect](Vec3 p) { rect.SetAnchoredPosition(p); }),
                      end, duration);
}

TweenPtr AnchorPosY(RectTransform& rect, float y, float duration) {
    return Tweens::To(&rect, std::function<float()>([&rect] { return rect.anchoredPosition().y; }),
                      std::function<void(float)>([&rect](float v) {
                          // x is read again at each step, so a horizontal move made while the
                          // tween runs is kept.
                          const Vec3 p = rect.anchoredPosition();
                          rect.SetAnchoredPosition({p.x, v});
                      }),
                      y, duration);
}

TweenPtr Size(RectTransform& rect, Vec3 end, float duration) {
    return Tweens::To(&rect, std::function<Vec3()>([&rect] { return rect.size(); }),
                      std::function<void(Vec3)>([&rect](Vec3 s) { rect.SetSize(s); }), end,
                      duration);
}

TweenPtr FillAmount(Image& image, float end, float duration) {
    return Tweens::To(&image, std::function<float()>([&image] { return image.fillAmount; }),
                      std::function<void(float)>([&image](float v) { image.fillAmount = v; }), end,
                      duration);
}

TweenPtr Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::Fade(
        &graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
        alpha, duration);
}

// Writes the whole colour at each step, so running this together with Fade on one graphic makes
// both write the same field.
TweenPtr ColorTo(Graphic& graphic, Color end, float duration) {
    return Tweens::To(&graphic, std::function<Color()>([&graphic] { return graphic.color; }),
                      std::function<void(Color)>([&graphic](Color c) { graphic.color = c; }), end,
                      duration);
}

}  // namespace eng::UITweens
