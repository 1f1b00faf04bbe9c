#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Core::Base {

// A manager that belongs to one scene: Instance() is the object created last, and null once that object
// is destroyed (never a dead manager). Subclasses that override OnCreate call Singleton<T>::OnCreate first.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void OnCreate() override { instance_ = engine::Ref<T>(static_cast<T*>(this)); }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Core::Base
