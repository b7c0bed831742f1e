#pragma once

#include <algorithm>
#include <array>
#include <optional>

#include "engine/core/Vec3.h"
#include "engine/render/ShapeRenderer.h"

namespace QVBaseCore {

// One look of a ball, drawn as a glossy marble: the flat circle of ShapeRenderer (fill,
// pattern, outline; the same authored fields) with a shaded rim and a highlight, a short
// fading trail while the ball moves fast, and a brief squash when a fall stops short (a
// landing). Everything it adds is drawn only: it reads where its object has been on the last
// frames and never touches the body, so play is the same with or without it. Nothing is
// allocated per frame.
class BallLook : public eng::ShapeRenderer {
  public:
    // Per-frame travel (world units) above which the trail shows: well under the top
    // falling speed (3 units a second), so settling and rolling balls stay clean.
    static constexpr float kTrailSpeed = 0.05f;
    // A ball falling at least kLandingSpeed (world units per frame, about 5 units a second)
    // whose fall slows by kLandingJolt or more in one frame has landed; the jostling of a
    // settled pile stays round.
    static constexpr float kLandingSpeed = 0.08f;
    static constexpr float kLandingJolt = 0.05f;

    void Draw(eng::Renderer& renderer, const eng::ScreenProjection& view) override;
    // None: Draw follows the ball's flight (its trail and squash) every frame.
    std::optional<Footprint> FootprintIn(const eng::ScreenProjection&) override {
        return std::nullopt;
    }
    void OnEnable() override;

    BC_COMPONENT(BallLook)

    // How squashed the ball is drawn now, 0 (round) to 1; for tests.
    float squash() const { return squash_; }

    // Feeds one frame's world position: updates the trail and the squash. Draw calls it.
    void Track(eng::Vec3 position);

  private:
    // Copies in the trail; the last three places also tell a landing.
    static constexpr int kTrail = 1;
    std::array<eng::Vec3, std::max(kTrail + 1, 3)> history_{};  // [0] newest
    int known_ = 0;                                             // valid entries of history_
    float squash_ = 0;
};

}  // namespace QVBaseCore
