/*
 * Moves a component in and out of the live state, following its own enabled flag and its object's
 * active state. SetEnabled and GameObject both go through Activate and Deactivate, where live_
 * turns repeated calls into no-ops. Routines start only on an enabled component of an active
 * object and are stopped when it leaves the live state.
 */
#include "engine/scene/Component.h"

#include <spdlog/spdlog.h>

#include <cassert>

#include "engine/scene/SceneRuntime.h"

namespace engine {

Component::Component() : owner_(GameObject::constructing_) {
    assert(owner_ && "components are made with GameObject::AddComponent");
}

Component::~Component() {
    if (!SceneRuntime::Alive()) return;
    if (liveIndex_ >= 0) SceneRuntime::Get().RemoveLive(this);
    Routines::StopAll(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        Activate();
    } else {
        Deactivate();
    }
}

void Component::Activate() {
    if (destroyed_ || !owner_->ActiveInHierarchy()) return;
    if (!created_) {
        // Set before the callback, so an Activate made from within OnCreate doesn't run it twice.
        created_ = true;
        OnCreate();
        if (!owner_->ActiveInHierarchy()) return;
    }
    // A disabled component still gets OnCreate. That callback may also have disabled it or made it
    // live already, hence the test here.
    if (!enabled_ || live_) return;
    live_ = true;
    SceneRuntime::Get().AddLive(this);
    OnEnable();
}

void Component::Deactivate() {
    if (!live_) return;
    // Cleared first, so a nested Deactivate returns at once.
    live_ = false;
    SceneRuntime::Get().RemoveLive(this);
    Routines::StopAll(*this);
    OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!enabled_ || !owner_->ActiveInHierarchy() || destroyed_) {
        spdlog::warn("routine not started: component on '{}' is disabled or inactive", owner_->Name());
        return {};
    }
    return Routines::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Routines::Stop(handle);
}

void Component::StopAllRoutines() {
    Routines::StopAll(*this);
}

namespace {
// By-value parameters live in the coroutine frame, so fn outlasts the Invoke call.
Routine DelayedCall(std::function<void()> fn, float delay) {
    co_await WaitSeconds(delay);
    fn();
}
}  // namespace

RoutineHandle Component::Invoke(std::function<void()> fn, float delaySeconds) {
    return StartRoutine(DelayedCall(std::move(fn), delaySeconds));
}

void Component::Destroy() {
    if (destroying_) return;
    destroying_ = true;
    SceneRuntime::Get().QueueDestroy(this);
}

}  // namespace engine
