#pragma once

#include <memory>
#include <string>

namespace eng {

// Base of everything a weak handle (Ref) may point at: game objects and components.
// An object is alive from construction until it is destroyed; destruction marks it dead at
// once (every Ref to it reads as absent from then on) even if its memory is freed later.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *life_ = false; }

    bool IsAlive() const { return *life_; }
    const std::shared_ptr<bool>& LifeToken() const { return life_; }

  protected:
    void MarkDead() { *life_ = false; }

  private:
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
};

// A weak handle. It reads as absent (null) once its target has been destroyed, so holders
// never dangle. T is anything with LifeToken(): an Object, or a Transform (which shares its
// game object's token).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.GetUnchecked()), life_(other.Token()) {}

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? target->LifeToken() : nullptr;
    }

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return (life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    T* GetUnchecked() const { return ptr_; }
    const std::shared_ptr<bool>& Token() const { return life_; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace eng
