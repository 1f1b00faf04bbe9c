#include "engine/scene/SceneManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

bool g_runtimeAlive = false;

// Runs fn on every component that was live when the pass began and still is.
template <class Fn>
void ForEachLive(Fn&& fn) {
    const std::vector<Component*> snapshot = SceneRuntime::Get().live;
    for (Component* c : snapshot)
        fn(c);
}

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

void SceneRuntime::AddLive(Component* c) {
    c->liveIndex_ = static_cast<int>(live.size());
    live.push_back(c);
    if (!c->started_) starting.emplace_back(c);
}

void SceneRuntime::RemoveLive(Component* c) {
    if (c->liveIndex_ < 0) return;
    // Keep update order stable: later components move up one place.
    const auto at = live.begin() + c->liveIndex_;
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
    auto callbacks = std::move(op->completed_);
    for (auto& fn : callbacks)
        fn();
}

GameObject* SceneRuntime::MakeHeldChild(std::string name, GameObject& parent) {
    std::unique_ptr<GameObject> made(new GameObject(std::move(name), parent.scene_));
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
    held->DetachFromParent();
}

void SceneManager::Register(std::string name, Builder build) {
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
    if (&root.OwnerScene() == rt.persistent.get()) return;
    auto owned = root.DetachFromParent();
    rt.persistent->top_->AdoptChild(std::move(owned), rt.persistent->top_->children_.size());
}

void SceneManager::AdvanceLoads() {
    SceneRuntime& rt = SceneRuntime::Get();
    if (rt.loads.empty()) return;
    auto op = rt.loads.front();
    if (!rt.pending) {
        std::unique_ptr<Scene> scene(new Scene(op->sceneName_));
        scene->top_->holding_ = true;
        rt.building = scene.get();
        try {
            rt.builders.at(op->sceneName_)(*scene);
        } catch (...) {
            rt.building = nullptr;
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
