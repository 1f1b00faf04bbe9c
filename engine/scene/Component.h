#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

class GameObject;
struct SceneRuntime;

// Behaviour attached to a GameObject. Callbacks, in the order a component sees them:
//   OnCreate      once, the first time its object is live (active in the hierarchy); for a template copy
//                 or scene being built, once the whole build is done
//   OnEnable      each time it becomes enabled on a live object (right after OnCreate the first time)
//   OnStart       once, before its first OnFixedUpdate/OnUpdate
//   OnFixedUpdate each fixed step; OnUpdate, OnLateUpdate each frame, while enabled and live
//   OnDisable     each time it stops being enabled on a live object (also before OnDestroy)
//   OnDestroy     once, when destroyed, if OnCreate ran
// Disabling (or deactivating the object) stops the component's routines.
class Component : public Object {
public:
    ~Component() override;

    GameObject& Owner() const { return *owner_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and its OnEnable has run.
    bool IsActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first wait. Refused (empty handle, logged) when the component
    // is disabled or its object inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls fn after delay seconds of game time; a routine, so it stops with the component.
    RoutineHandle Invoke(std::function<void()> fn, float delaySeconds);

    void Destroy() override;

protected:
    Component();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFixedUpdate() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false).
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend struct SceneRuntime;
    friend class SceneManager;

    void Activate();
    void Deactivate();

    GameObject* owner_;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    int liveIndex_ = -1;
};

}  // namespace engine
