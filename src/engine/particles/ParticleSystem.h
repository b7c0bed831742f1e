#pragma once

#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/render/Drawable.h"
#include "engine/ui/CanvasLayer.h"

namespace eng {

class UIPainter;

// An emitter of short-lived round (or textured) particles in its object's local space.
//
// A cycle lasts `duration` seconds after `startDelay`; while it runs the emitter emits
// `rateOverTime` particles a second plus `burstCount` at the cycle's start (when `emission`
// is on). With `looping` the cycle repeats until Stop; otherwise the system stops emitting at
// the cycle's end and has stopped once its last particle has died: it then calls
// `onStopped` (once per play). Each particle lives `startLifetime` seconds, starts at a random
// point of the shape (a circle of `shapeRadius`) moving outward at `startSpeed` (within
// `spreadAngle` degrees of `direction` when that is non-zero), falls by `gravity`, and goes
// from `startSize`/`startColor` to `startSize` x `endSizeMultiplier` / `endColor` over its
// life. Units are those of its space: world units in the world, canvas units under a canvas.
//
// Under a canvas it is drawn as a canvas layer of its own (CanvasLayer) at `sortingOrder`
// among the canvases; elsewhere in the world pass like any Drawable. It runs on game time, or on
// real time with `useUnscaledTime`.
class ParticleSystem : public Drawable, public CanvasLayer {
  public:
    // Systems are seeded in the order they are made, counted over the process: this starts
    // the count again, so a fresh engine's systems draw as a program's first run does.
    static void RestartSeeds();

    // Main module.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    int maxParticles = 200;
    bool useUnscaledTime = false;
    // Emission module.
    bool emission = true;
    float rateOverTime = 10;
    int burstCount = 0;
    // Shape and motion.
    float shapeRadius = 0;
    Vec3 direction;           // zero: outward from the centre
    float spreadAngle = 180;  // degrees either side of `direction`
    Vec3 gravity;
    // Over lifetime.
    float endSizeMultiplier = 1;
    Color endColor{1, 1, 1, 0};
    // Look: a texture per particle, or a round dot; `ring` draws a ring of that width
    // fraction (0 fills the dot).
    std::shared_ptr<ImageAsset> texture;
    float ring = 0;

    // Called when a non-looping play has ended (emission over and no particle left).
    std::function<void()> onStopped;

    // Starts a new play from the beginning of the cycle (keeping live particles).
    void Play();
    // Stops emitting; the stop is reported by the update once no particle is left, so a Play()
    // right after restarts without a report. With `clear` the live particles go and the stop
    // is reported now.
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    // Not playing and no particle left.
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds since the current play began (the start delay included).
    float time() const { return time_; }

    // Advances the simulation by `dt` seconds (the engine calls it every frame).
    void Simulate(float dt);
    // True when the object sits under a canvas (drawn by the UI pass).
    bool InCanvas() const;

    // As a canvas layer: drawn while it has particles under a canvas.
    bool DrawsInCanvas() const override;
    int canvasSortingOrder() const override { return sortingOrder; }
    GameObject& canvasObject() override { return *gameObject(); }
    void PaintInCanvas(UIPainter& painter) override;

    BC_COMPONENT(ParticleSystem)
    // Authored: every public field above, by its name ("texture" a resource path).
    void Reflect(FieldVisitor& v) override;
    void Draw(Renderer& renderer, const ScreenProjection& view) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1;
    };
    void Emit(int count);
    // Draws every particle, its local position mapped by `toOutput`.
    void DrawParticles(Renderer& renderer, float pixelsPerUnit, float alpha,
                       const std::function<Vec2(Vec3)>& toOutput);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool reported_ = true;
    float time_ = 0;
    float emitCarry_ = 0;
    bool burstDone_ = false;
    std::minstd_rand rng_{12345};
};

}  // namespace eng
