/*
 * Holds the scene module's shared state and carries out the steps that change it: tracking live
 * components, destroying objects and switching scenes. Destruction runs the disable and destroy
 * callbacks while the object is still in place, and frees the memory last. The holding flag keeps
 * a subtree inactive, both while it is being built and while it is being torn down.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>

namespace engine {
namespace {
// A plain bool outside the runtime, so it can still be read after the runtime's destructor has
// run.
bool g_runtimeAlive = false;
}  // namespace

SceneRuntime& SceneRuntime::Get() {
    static SceneRuntime runtime;
    return runtime;
}

bool SceneRuntime::Alive() {
    return g_runtimeAlive;
}

SceneRuntime::SceneRuntime() {
    active.reset(new Scene(""));
    active->top_->activeInHierarchy_ = true;
    persistent.reset(new Scene("Persistent"));
    persistent->top_->activeInHierarchy_ = true;
    g_runtimeAlive = true;
}

SceneRuntime::~SceneRuntime() {
    // Objects still around at exit go without callbacks.
    g_runtimeAlive = false;
}

// liveIndex_ is the component's position in live, or negative when it is not there. Only a
// component that has not started yet is queued for OnStart, so enabling it again later does not
// repeat the start.
void SceneRuntime::AddLive(Component* c) {
    c->liveIndex_ = static_cast<int>(live.size());
    live.push_back(c);
    if (!c->started_) starting.emplace_back(c);
}

void SceneRuntime::RemoveLive(Component* c) {
    if (c->liveIndex_ < 0) return;
    // Keep update order stable: later components move up one place.
    const auto at = live.begin() + c->liveIndex_;
    // With A, B, C live, removing B moves C from index 2 to 1, and the loop below rewrites its
    // liveIndex_.
    live.erase(at);
    for (size_t i = static_cast<size_t>(c->liveIndex_); i < live.size(); ++i)
        live[i]->liveIndex_ = static_cast<int>(i);
    c->liveIndex_ = -1;
}

void SceneRuntime::QueueDestroy(Object* o) {
    doomed.emplace_back(o);
}

Scene& SceneRuntime::CreationScene() {
    return building ? *building : *active;
}

void SceneRuntime::DestroyNow(GameObject* o) {
    o->destroying_ = true;
    // Callbacks first, while the object is still in place: disabled (parents before children), then
    // destroyed.
    o->holding_ = true;
    o->RefreshActive();
    struct Walk {
        static void Destroyed(GameObject* g) {
            // Loops by index and rereads the size, because OnDestroy may add components or
            // children and so invalidate iterators. Setting destroyed_ before the callback keeps
            // OnDestroy from running twice.
            for (size_t i = 0; i < g->components_.size(); ++i) {
                Component* c = g->components_[i].get();
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                Routines::StopAll(*c);
                if (c->created_) c->OnDestroy();
            }
            for (size_t i = 0; i < g->children_.size(); ++i)
                Destroyed(g->children_[i].get());
        }
    };
    Walk::Destroyed(o);
    if (o->parent_) o->DetachFromParent();  // the returned owner frees the subtree here
}

void SceneRuntime::DestroyNow(Component* c) {
    c->destroying_ = true;
    c->Deactivate();
    if (!c->destroyed_) {
        c->destroyed_ = true;
        Routines::StopAll(*c);
        if (c->created_) c->OnDestroy();
    }
    // Searched only after the callbacks, which may have changed the list. Erasing the entry frees
    // c, so nothing may touch it afterwards.
    auto& list = c->owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void SceneRuntime::Activate(std::shared_ptr<SceneLoadOperation> op) {
    // The old scene goes first, with its callbacks, then the new one comes to life.
    std::unique_ptr<Scene> old = std::move(active);
    while (old->top_->ChildCount() > 0)
        DestroyNow(old->top_->Child(0));
    active = std::move(pending);
    old.reset();
    active->top_->holding_ = false;
    active->top_->RefreshActive();
    op->progress_ = 1;
    op->done_ = true;
    // done_ is already set, so an OnCompleted call made inside a callback runs at once and does
    // not grow this list.
    auto callbacks = std::move(op->completed_);
    for (auto& fn : callbacks)
        fn();
}

GameObject* SceneRuntime::MakeHeldChild(std::string name, GameObject& parent) {
    std::unique_ptr<GameObject> made(new GameObject(std::move(name), parent.scene_));
    // Set before adoption, so the child is already held when it joins a parent that may be active.
    made->holding_ = true;
    GameObject* raw = made.get();
    parent.AdoptChild(std::move(made), parent.children_.size());
    return raw;
}

void SceneRuntime::Release(GameObject* held) {
    held->holding_ = false;
    held->RefreshActive();
}

void SceneRuntime::Discard(GameObject* held) {
    // Dropping the returned owner frees the whole subtree.
    held->DetachFromParent();
}

}  // namespace engine
