#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace QVBaseCore {

// Base of the plain-object singletons: `class Foo : public Singleton<Foo>`. The one object is
// created on first access with T's parameterless constructor (public, or private with
// `friend class Singleton<Foo>`), then its Init() runs, and only then is it published.
template <class T>
class Singleton {
  public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The one object, created on first access. Safe to call from several threads at once: one
    // object is made, under the per-class lock, and the lock is held while T's constructor
    // and Init() run. An exception from either reaches the caller and nothing is stored, so
    // the next access tries again. Init() must therefore not ask for its own instance().
    static T& instance() {
        if (T* existing = _instance.load(std::memory_order_acquire)) return *existing;
        std::lock_guard lock(_objLock);
        if (T* existing = _instance.load(std::memory_order_relaxed)) return *existing;
        std::unique_ptr<T> made(new T());
        // Through the base, so an override may be declared private or protected in T.
        static_cast<Singleton*>(made.get())->Init();
        T* raw = made.get();
        Owned().push_back(std::move(made));
        _instance.store(raw, std::memory_order_release);
        return *raw;
    }

    // Forgets the object; the next instance() creates a new one. The old object is kept
    // alive (not destroyed) so references handed out earlier stay valid.
    static void Depose() {
        std::lock_guard lock(_objLock);
        _instance.store(nullptr, std::memory_order_release);
    }

  protected:
    Singleton() = default;
    // Called once, right after construction and before the object is published.
    virtual void Init() {}

  private:
    // Every object ever made, current and forgotten, freed at the end of the run.
    static std::vector<std::unique_ptr<T>>& Owned() {
        static std::vector<std::unique_ptr<T>> owned;
        return owned;
    }

    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex _objLock;
};

}  // namespace QVBaseCore
