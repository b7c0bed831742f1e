#pragma once

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace QVBaseCore {

// Base of the component singletons of the start scene: `class Foo : public
// SingleBehaviour<Foo>`. A component registers itself when the engine wakes it; a later
// component of the same class replaces the earlier one.
template <class T>
class SingleBehaviour : public eng::Component {
  public:
    // The registered component, or nullptr: none has been created yet, or the registered one
    // has been destroyed since (the registration is a weak handle, so it never dangles).
    // Never creates one.
    static T* Instance() { return instance.Get(); }

    // Registers this component. Overrides call this first, then do their own set-up.
    void Awake() override { instance.Reset(static_cast<T*>(this)); }

  private:
    static inline eng::Ref<T> instance;
};

}  // namespace QVBaseCore
