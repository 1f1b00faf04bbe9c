#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct SceneRuntime;

// One loaded scene: a name and its root objects. Made by SceneManager from a registered builder.
class Scene {
public:
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    int RootCount() const;
    GameObject* Root(int index) const;
    std::vector<GameObject*> Roots() const;
    // The first root object with that name, or null.
    GameObject* FindRoot(std::string_view name) const;
    // The hidden node that parents the roots (its Parent() children report null).
    GameObject& Top() const { return *top_; }

private:
    friend struct SceneRuntime;
    friend class SceneManager;
    friend class GameObject;
    explicit Scene(std::string name);

    std::string name_;
    std::unique_ptr<GameObject> top_;
};

}  // namespace engine
