#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class GameObject;
class Scene;

// Scenes by name. There is no editor: a scene is a builder function registered under its name, which
// creates the scene's objects. Before any load the active scene is an empty one named "".
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder build);
    static bool IsRegistered(std::string_view name);

    // Starts loading a registered scene (throws std::out_of_range for an unknown name). Loads queue up
    // and complete in order; each replaces the active scene.
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);

    static Scene& ActiveScene();
    // Where KeepAcrossLoads moves objects; never unloaded.
    static Scene& PersistentScene();
    // Moves the object's root into the persistent scene, so scene loads keep it.
    static void KeepAcrossLoads(GameObject& object);

    // Destroys every object (their callbacks run) and forgets scenes, loads and registrations.
    // For tests and shutdown; never from inside a frame.
    static void Reset();

    // Called by the frame runner.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void FlushDestroyed();
    static void AdvanceLoads();
    static void BroadcastAppPause(bool paused);
    static void BroadcastAppFocus(bool focused);
    // Components enabled on live objects (for benchmarks and tests).
    static int LiveComponentCount();
};

}  // namespace engine
