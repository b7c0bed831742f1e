#pragma once

#include <functional>

#include "engine/core/Vec3.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;
class Transform;

// Builders of tweens, each started at once on the current engine's TweenManager and bound to
// the object it animates (a destroyed target stops its tween).
namespace Tweens {

// A number through a getter (read when the tween starts) and a setter.
TweenPtr To(const Object* bound, std::function<float()> get, std::function<void(float)> set,
            float end, float duration);
TweenPtr To(const Object* bound, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
            float duration);
TweenPtr To(const Object* bound, std::function<Color()> get, std::function<void(Color)> set,
            Color end, float duration);
// A number from `from` to `to` through a setter.
TweenPtr Value(const Object* bound, float from, float to, float duration,
               std::function<void(float)> set);

TweenPtr Move(Transform& t, Vec3 end, float duration);
TweenPtr MoveX(Transform& t, float x, float duration);
TweenPtr MoveY(Transform& t, float y, float duration);
TweenPtr LocalMove(Transform& t, Vec3 end, float duration);
TweenPtr LocalMoveX(Transform& t, float x, float duration);
TweenPtr LocalMoveY(Transform& t, float y, float duration);
// Euler angles; each angle takes the shortest way round when `shortest` is set.
TweenPtr LocalRotate(Transform& t, Vec3 end, float duration, bool shortest = true);
TweenPtr Rotate(Transform& t, Vec3 end, float duration, bool shortest = true);
TweenPtr Scale(Transform& t, Vec3 end, float duration);
TweenPtr Scale(Transform& t, float end, float duration);
// The alpha of a colour read and written through the accessors (images, texts, shapes).
TweenPtr Fade(const Object* bound, std::function<Color()> get, std::function<void(Color)> set,
              float alpha, float duration);

}  // namespace Tweens
}  // namespace eng
