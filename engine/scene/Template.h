#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// An object description registered by key: a function that fills a fresh object with its components and
// children. Instantiate makes a copy by running it; the copy's callbacks wait until the whole copy is built
// and placed, so OnCreate sees every component and field the template set.
class Template {
public:
    using Builder = std::function<void(GameObject&)>;

    Template(std::string key, Builder build);

    const std::string& Key() const { return key_; }
    // What copies are called: the key's last path segment ("Enemy/Slime" -> "Slime").
    const std::string& Name() const { return name_; }
    void Build(GameObject& into) const { build_(into); }

    // The registry. Registered templates live until Reset; their addresses are stable keys (pools use them).
    static const Template& Register(std::string key, Builder build);
    static const Template* Find(std::string_view key);
    // Throws std::out_of_range naming the key.
    static const Template& Get(std::string_view key);
    static void Reset();

private:
    std::string key_;
    std::string name_;
    Builder build_;
};

// A copy under parent (a root of the active scene when null), keeping the template's local placement.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
// A copy placed at a world position and z rotation.
GameObject* Instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent = nullptr);

}  // namespace engine
