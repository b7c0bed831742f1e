/*
 * Simulates and draws particles kept in the local space of their object. Play resets the cycle
 * clock, Simulate ages and moves the live particles before it emits new ones, and the two drawing
 * entry points share DrawParticles, differing in how they map local positions to the output. The
 * flag reported_ ties Play, Stop and Simulate together so that a play's end is reported at most
 * once.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/FieldVisitor.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIPainter.h"

namespace eng {

namespace {

// However a template sets it, a system holds at most this many.
constexpr int kMaxParticles = 20000;

// Each system gets its own seed in creation order, so runs repeat exactly.
uint32_t& SeedCounter() {
    static uint32_t seed = 1;
    return seed;
}
uint32_t NextSeed() {
    // The factor is odd, so different counts give different seeds, and unsigned overflow simply
    // wraps.
    return SeedCounter()++ * 2654435761u;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::RestartSeeds() {
    // Only systems that awake after this are affected; those already seeded keep their generator.
    SeedCounter() = 1;
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Drawable::Reflect(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startDelay", startDelay);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("maxParticles", maxParticles);
    v.Field("useUnscaledTime", useUnscaledTime);
    v.Field("emission", emission);
    v.Field("rateOverTime", rateOverTime);
    v.Field("burstCount", burstCount);
    v.Field("shapeRadius", shapeRadius);
    v.Field("direction", direction);
    v.Field("spreadAngle", spreadAngle);
    v.Field("gravity", gravity);
    v.Field("endSizeMultiplier", endSizeMultiplier);
    v.Field("endColor", endColor);
    v.Field("texture", texture);
    v.Field("ring", ring);
}

void ParticleSystem::Awake() {
    rng_.seed(NextSeed());
}

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    ListInCanvas(true);
    // This runs at every enable, so a system switched off and on again starts over.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    ListInCanvas(false);
    particles_.clear();
    playing_ = false;
    // Disabling ends the play silently: onStopped is not called, now or after the next enable,
    // unless a new play begins.
    reported_ = true;
}

void ParticleSystem::Play() {
    playing_ = true;
    // Arms the report for this play. A play that was cut short by this call is never reported.
    reported_ = false;
    time_ = 0;
    emitCarry_ = 0;
    burstDone_ = false;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (!clear) return;  // the next update reports the end, so a Stop() then Play() is a restart
    particles_.clear();
    if (!reported_) {
        // Set before the callback, because onStopped may call Play(), which clears the flag for
        // the new play.
        reported_ = true;
        if (onStopped) onStopped();
    }
}

void ParticleSystem::Clear() {
    particles_.clear();
}

bool ParticleSystem::isEmitting() const {
    return playing_ && emission && time_ >= startDelay;
}

void ParticleSystem::Update() {
    const Time& t = Engine::Current().time();
    Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that this one is updated too.
            // Particle order is therefore not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already counts in the same step: from rest,
        // gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_) {
        // Negative while the start delay still runs; emission below counts only the part of the
        // step after it.
        const float before = time_ - startDelay;
        time_ += dt;
        float now = time_ - startDelay;
        if (now >= 0) {
            const float cycle = std::max(duration, 1e-3f);
            // A long last step must not emit past the end: with duration 1, a step from 0.9 to 1.4
            // emits for 0.1 s only.
            if (!looping && now >= cycle) now = cycle;
            if (emission) {
                // With duration 2, a step from 1.9 to 2.1 goes from cycle 0 to cycle 1 and bursts
                // again. A step across several cycles still gives one burst.
                if (looping && before >= 0 && std::floor(before / cycle) != std::floor(now / cycle))
                    burstDone_ = false;  // a new cycle: its burst again
                if (!burstDone_) {
                    burstDone_ = true;
                    Emit(burstCount);
                }
                // Bounded, so no rate a template gives can overflow the count.
                emitCarry_ = std::clamp(emitCarry_ + rateOverTime * (now - std::max(before, 0.0f)),
                                        0.0f, static_cast<float>(kMaxParticles));
                // The whole part is emitted and the fraction waits: at 10 a second and 60 frames a
                // second, about 0.17 is added per frame, so a particle comes roughly every sixth
                // frame.
                const int n = static_cast<int>(emitCarry_);
                emitCarry_ -= n;
                Emit(n);
            }
            if (!looping && time_ - startDelay >= cycle) playing_ = false;
        }
    }
    // Reached after the cycle's end, after Stop() without clear, or after Clear() on a system no
    // longer playing.
    if (!playing_ && particles_.empty() && !reported_) {
        reported_ = true;
        if (onStopped) onStopped();
    }
}

void ParticleSystem::Emit(int count) {
    constexpr float kTurn = 2 * std::numbers::pi_v<float>;
    std::uniform_real_distribution<float> unit(0, 1);
    const bool aimed = direction.x != 0 || direction.y != 0;
    const float base = aimed ? std::atan2(direction.y, direction.x) : 0;
    const float spread = spreadAngle * std::numbers::pi_v<float> / 180;
    // A negative maxParticles counts as 0. Particles beyond the cap are dropped, not emitted
    // later.
    const int cap = std::clamp(maxParticles, 0, kMaxParticles);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
        const float place = unit(rng_) * kTurn;
        // The square root spreads points evenly over the circle's area; a plain random radius
        // would crowd them at the centre.
        const float r = shapeRadius * std::sqrt(unit(rng_));
        Particle p;
        p.position = {std::cos(place) * r, std::sin(place) * r};
        // With a spread of 30 degrees, a draw of 0.75 turns the heading by +15. Without a
        // direction, the angle of the starting place is reused, so particles fly outward. The
        // number and order of draws decide what a seed replays.
        const float heading = aimed ? base + (unit(rng_) * 2 - 1) * spread : place;
        p.velocity = {std::cos(heading) * startSpeed, std::sin(heading) * startSpeed};
        // The lower bound keeps the division by lifetime in DrawParticles valid.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

bool ParticleSystem::InCanvas() const {
    return Canvas::Find(gameObject()) != nullptr;
}

bool ParticleSystem::DrawsInCanvas() const {
    return !particles_.empty() && InCanvas();
}

void ParticleSystem::DrawParticles(Renderer& renderer, float pixelsPerUnit, float alpha,
                                   const std::function<Vec2(Vec3)>& toOutput) {
    const Texture* tex = texture ? renderer.LoadImage(texture->file()) : nullptr;
    for (const Particle& p : particles_) {
        const float life = p.age / p.lifetime;
        const Vec2 c = toOutput(p.position);
        // startSize is a diameter, hence the half: size 0.2, end multiplier 0.5, half of the life
        // gone and 100 pixels per unit give 0.2 * 0.75 * 100 / 2 = 7.5.
        const float radius = startSize * (1 + (endSizeMultiplier - 1) * life) * pixelsPerUnit / 2;
        Color col = Mix(startColor, endColor, life);
        col.a *= alpha;
        // A texture wins over ring, and without one the plain shapes are drawn. A ring above 1
        // counts as 1, which keeps the inner value from going negative.
        if (tex)
            renderer.DrawTexture(*tex, {c.x - radius, c.y - radius, 2 * radius, 2 * radius}, col);
        else if (ring > 0)
            renderer.FillRing(c, radius, radius * (1 - std::min(ring, 1.0f)), col);
        else
            renderer.FillCircle(c, radius, col);
    }
}

void ParticleSystem::Draw(Renderer& renderer, const ScreenProjection& view) {
    // PaintInCanvas draws the system when it is under a canvas, so drawing here as well would show
    // it twice.
    if (particles_.empty() || InCanvas()) return;
    const Transform& t = transform();
    // Dot size follows the x scale alone, without its sign, so a mirrored object keeps positive
    // radii.
    DrawParticles(renderer, std::fabs(t.lossyScale().x) * view.pixelsPerUnit, 1,
                  [&](Vec3 local) { return view(t.TransformPoint(local)); });
}

void ParticleSystem::PaintInCanvas(UIPainter& painter) {
    if (particles_.empty()) return;
    // Measures how long one canvas unit is in the output. Using both coordinates keeps it right
    // under rotation: an offset of (3, 4) is 5 pixels per unit.
    const Vec2 o = painter.ToOutput({0, 0}), x = painter.ToOutput({1, 0});
    DrawParticles(painter.renderer(), std::hypot(x.x - o.x, x.y - o.y), painter.alpha(),
                  [&](Vec3 local) { return painter.ToOutput(local); });
}

}  // namespace eng
