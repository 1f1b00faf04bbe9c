#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/SceneManager.h"

namespace engine {

// The scene module's shared state (internal to engine/scene).
struct SceneRuntime {
    static SceneRuntime& Get();
    // False once static destruction has begun.
    static bool Alive();

    SceneRuntime();
    ~SceneRuntime();

    void AddLive(Component* c);
    void RemoveLive(Component* c);
    void QueueDestroy(Object* o);
    void DestroyNow(GameObject* o);
    void DestroyNow(Component* c);
    // Where an object without a parent goes: the scene being built, else the active one.
    Scene& CreationScene();
    void Activate(std::shared_ptr<SceneLoadOperation> op);
    // A template copy is made held (no callbacks), filled, then released into life.
    static GameObject* MakeHeldChild(std::string name, GameObject& parent);
    static void Release(GameObject* held);
    // Frees a held object that never came to life, without callbacks.
    void Discard(GameObject* held);

    std::vector<Component*> live;
    std::vector<Ref<Component>> starting;
    std::vector<Ref<Object>> doomed;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::vector<std::shared_ptr<SceneLoadOperation>> loads;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> pending;  // built by the front load, waiting for activation
    Scene* building = nullptr;
};

}  // namespace engine
