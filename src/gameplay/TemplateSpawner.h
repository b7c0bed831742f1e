#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace eng {
class GameObject;
}

namespace QVBaseCore {

// A developer tool for stress scenes: every `interval` game seconds it places an active copy
// of `mTemplate` under its own object, at its own world position shifted in x by a random
// amount within +-`spread` (the engine's seeded generator, so a seed gives the same rain).
// The copy is counted by fixed steps, so N copies exist after N * interval seconds whatever
// the frame rate. It stops after `maxCount` copies (0: never).
//
// A missing template or an interval that is not positive is logged as an error when it
// starts, and the spawner switches itself off.
class TemplateSpawner : public eng::Component {
  public:
    BC_COMPONENT(TemplateSpawner)
    static constexpr float kDefaultInterval = 0.3f;

    eng::Ref<eng::GameObject> mTemplate;
    float interval = kDefaultInterval;
    int maxCount = 0;
    float spread = 0;

    void Reflect(eng::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;

    // Copies made so far.
    int spawned() const { return spawned_; }

  private:
    void Spawn();
    long long steps_ = 0;
    int spawned_ = 0;
};

}  // namespace QVBaseCore
