/*
 * Registers scene builders, queues loads and runs the frame passes, all on the state held by
 * SceneRuntime. A load waits in the queue until AdvanceLoads builds it into a held pending scene,
 * and then goes through Activate once activation is allowed. Passes walk copies of the shared
 * lists, because callbacks may change those lists. Components get update callbacks only after
 * RunStarts has started them.
 */
#include "engine/scene/SceneManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

// Runs fn on every component that was live when the pass began and still is.
template <class Fn>
void ForEachLive(Fn&& fn) {
    // Callbacks can enable or disable components, which edits the live list, so the loop walks a
    // copy. The copy holds raw pointers: a component must not be freed during the pass, and
    // callers recheck live_ before each call.
    const std::vector<Component*> snapshot = SceneRuntime::Get().live;
    for (Component* c : snapshot)
        fn(c);
}

}  // namespace

void SceneManager::Register(std::string name, Builder build) {
    // Registering a name again replaces its builder, also for queued loads not yet built, since
    // AdvanceLoads looks the builder up by name.
    SceneRuntime::Get().builders[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
    auto& b = SceneRuntime::Get().builders;
    return b.find(name) != b.end();
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    if (!IsRegistered(name)) throw std::out_of_range("no scene registered as '" + std::string(name) + "'");
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    SceneRuntime::Get().loads.push_back(op);
    return op;
}

Scene& SceneManager::ActiveScene() {
    return *SceneRuntime::Get().active;
}

Scene& SceneManager::PersistentScene() {
    return *SceneRuntime::Get().persistent;
}

void SceneManager::KeepAcrossLoads(GameObject& object) {
    SceneRuntime& rt = SceneRuntime::Get();
    GameObject& root = object.Root();
    // Returning early keeps the root's place among its siblings; going on would move it to the
    // end.
    if (&root.OwnerScene() == rt.persistent.get()) return;
    auto owned = root.DetachFromParent();
    rt.persistent->top_->AdoptChild(std::move(owned), rt.persistent->top_->children_.size());
}

void SceneManager::AdvanceLoads() {
    SceneRuntime& rt = SceneRuntime::Get();
    if (rt.loads.empty()) return;
    auto op = rt.loads.front();
    // A pending scene belongs to the front load and is still waiting for activation, so it is not
    // built a second time.
    if (!rt.pending) {
        std::unique_ptr<Scene> scene(new Scene(op->sceneName_));
        // Must be set before the builder runs, so that the new objects stay without callbacks
        // until Activate clears it.
        scene->top_->holding_ = true;
        rt.building = scene.get();
        try {
            rt.builders.at(op->sceneName_)(*scene);
        } catch (...) {
            rt.building = nullptr;
            // A load whose builder throws leaves the queue, so the next call moves on to the load
            // behind it.
            rt.loads.erase(rt.loads.begin());
            throw;
        }
        rt.building = nullptr;
        rt.pending = std::move(scene);
        op->progress_ = 0.9f;
    }
    if (!op->allowActivation_) return;
    rt.loads.erase(rt.loads.begin());
    rt.Activate(op);
}

void SceneManager::FlushDestroyed() {
    SceneRuntime& rt = SceneRuntime::Get();
    // Callbacks may destroy more; keep going until nothing is left.
    while (!rt.doomed.empty()) {
        // Taking the batch out lets callbacks queue more without disturbing this loop. If a parent
        // and its child are both queued, destroying the parent frees the child, whose Ref then
        // reads null and is skipped.
        auto batch = std::move(rt.doomed);
        rt.doomed.clear();
        for (auto& ref : batch) {
            Object* o = ref.Get();
            if (!o) continue;
            if (auto* g = dynamic_cast<GameObject*>(o)) {
                rt.DestroyNow(g);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                rt.DestroyNow(c);
            }
        }
    }
}

void SceneManager::RunStarts() {
    SceneRuntime& rt = SceneRuntime::Get();
    while (!rt.starting.empty()) {
        auto batch = std::move(rt.starting);
        rt.starting.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled before its start is dropped here; AddLive queues it again when
            // it is next enabled. One queued twice starts once, because started_ is set before
            // OnStart.
            if (!c || !c->live_ || c->started_) continue;
            c->started_ = true;
            c->OnStart();
        }
    }
}

void SceneManager::RunFixedUpdate() {
    ForEachLive([](Component* c) {
        if (c->live_ && c->started_) c->OnFixedUpdate();
    });
}

void SceneManager::RunUpdate() {
    ForEachLive([](Component* c) {
        if (c->live_ && c->started_) c->OnUpdate();
    });
}

void SceneManager::RunLateUpdate() {
    ForEachLive([](Component* c) {
        if (c->live_ && c->started_) c->OnLateUpdate();
    });
}

void SceneManager::BroadcastAppPause(bool paused) {
    ForEachLive([&](Component* c) {
        if (c->live_) c->OnAppPause(paused);
    });
}

void SceneManager::BroadcastAppFocus(bool focused) {
    ForEachLive([&](Component* c) {
        if (c->live_) c->OnAppFocus(focused);
    });
}

int SceneManager::LiveComponentCount() {
    return static_cast<int>(SceneRuntime::Get().live.size());
}

void SceneManager::Reset() {
    SceneRuntime& rt = SceneRuntime::Get();
    FlushDestroyed();
    // Ends because DestroyNow detaches child 0 each time. The flush after it handles what the
    // callbacks queued meanwhile.
    for (Scene* s : {rt.active.get(), rt.persistent.get()})
        while (s->top_->ChildCount() > 0)
            rt.DestroyNow(s->top_->Child(0));
    FlushDestroyed();
    rt.pending.reset();
    rt.loads.clear();
    rt.builders.clear();
    rt.starting.clear();
    rt.active.reset(new Scene(""));
    rt.active->top_->activeInHierarchy_ = true;
    if (!rt.live.empty()) spdlog::error("scene reset left {} live components", rt.live.size());
}

}  // namespace engine
