#pragma once

#include <memory>

namespace engine {

// Base of game objects and components. Destroy() is deferred to the next safe point of the frame
// (between frame phases); until then the object still works. After it, every Ref to it reads null.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual void Destroy() = 0;
    // Destroy() was called and the object is waiting for the safe point.
    bool IsDestroying() const { return destroying_; }

protected:
    Object() = default;
    bool destroying_ = false;

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<const char> life_ = std::make_shared<const char>(0);
};

// A weak pointer to a game object or component: null once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) life_ = static_cast<const Object*>(object)->life_;
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    std::weak_ptr<const char> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
