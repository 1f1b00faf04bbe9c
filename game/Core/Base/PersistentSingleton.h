#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"

namespace Core::Base {

// A manager for the whole run: the first one created keeps Instance() and survives scene loads; a later
// copy destroys its own object (with everything on it) and is not kept. Instance() is null once the kept
// object is gone. The object's root is what is kept across loads. Subclasses that override OnCreate call the
// base first and can tell a doomed copy by Instance() != this.
template <class T>
class PersistentSingleton : public engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = engine::Ref<T>(self);
        } else if (instance_.Get() != self) {
            // Keeping a doomed copy would carry its root, and whatever else hangs there, into every scene.
            Owner().Destroy();
            return;
        }
        engine::SceneManager::KeepAcrossLoads(Owner());
    }

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Core::Base
