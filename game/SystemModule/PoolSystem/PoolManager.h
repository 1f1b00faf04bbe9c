#pragma once

#include <unordered_map>
#include <vector>

#include "SystemModule/PoolSystem/AddressablePool.h"
#include "SystemModule/PoolSystem/Pool.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace SystemModule::PoolSystem {

// The main scene's pools, reached through the static Release calls. The registry is the one of the
// manager created last and goes with it: once that manager is destroyed, Release fails until the next
// scene's manager is created. The pools are made when the manager is created (set the arrays first, as
// a scene builder does); a template listed twice stops the creation there, with a log line.
class PoolManager : public engine::Component {
public:
    std::vector<Pool> effects, enemies, chests, items, skills;
    std::vector<AddressablePool> addressablePool;

    // Each takes a copy (the oldest when it is switched off, else a new one), places it, switches it on.
    // A template without a pool throws std::out_of_range.
    static engine::GameObject* Release(const engine::Template& prefab);
    static engine::GameObject* Release(const engine::Template& prefab, engine::GameObject* parent);
    static engine::GameObject* Release(const engine::Template& prefab, engine::GameObject* parent,
                                       engine::Vec3 position);
    static engine::GameObject* Release(const engine::Template& prefab, engine::Vec3 position);
    static engine::GameObject* Release(const engine::Template& prefab, engine::Vec3 position, float rotation);
    static engine::GameObject* Release(const engine::Template& prefab, engine::Vec3 position, float rotation,
                                       engine::Vec3 localScale);

    // The pool of a template in the current registry, or null.
    static Pool* Find(const engine::Template& prefab);

protected:
    void OnCreate() override;

private:
    static Pool& PoolOf(const engine::Template& prefab);
    void Initialize(std::vector<Pool>& pools);

    std::vector<Pool> addressPools;
    std::unordered_map<const engine::Template*, Pool*> dictionary;
    static inline engine::Ref<PoolManager> current;
};

}  // namespace SystemModule::PoolSystem
