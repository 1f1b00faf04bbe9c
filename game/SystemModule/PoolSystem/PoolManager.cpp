/*
 * Builds the scene's pools once and sends each Release to the right one by the template's address.
 * OnCreate fills the dictionary with pointers to the Pool objects inside the vectors, so those
 * vectors must not grow or be replaced afterwards. Every Release goes through PoolOf and Find to
 * the PreparedObject overload with the same placement arguments.
 */
#include "SystemModule/PoolSystem/PoolManager.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/scene/GameObject.h"

namespace SystemModule::PoolSystem {

using engine::GameObject;

void PoolManager::OnCreate() {
    // Set before the pools are built, so when set-up stops halfway, those registered up to then
    // can still be used.
    current = engine::Ref<PoolManager>(this);
    dictionary.clear();
    try {
        for (auto* pools : {&effects, &enemies, &chests, &items, &skills})
            Initialize(*pools);
        addressPools.clear();
        addressPools.reserve(addressablePool.size());
        // All address pools are added before Initialize takes pointers to them. A key without a
        // template is logged and still added; Initialize then throws on reaching it, and the
        // entries after it stay unregistered.
        for (const AddressablePool& a : addressablePool) {
            const engine::Template* prefab = engine::Template::Find(a.addressableKey);
            if (!prefab) spdlog::error("pool template '{}' is not registered", a.addressableKey);
            addressPools.emplace_back(prefab, a.size);
        }
        Initialize(addressPools);
    } catch (const std::exception& e) {
        spdlog::error("pool manager set-up stopped: {}", e.what());
    }
}

void PoolManager::Initialize(std::vector<Pool>& pools) {
    for (Pool& pool : pools) {
        if (!pool.Prefab()) throw std::runtime_error("a pool has no template");
        // emplace does not overwrite, so the first pool of a template keeps its entry.
        if (!dictionary.emplace(pool.Prefab(), &pool).second)
            throw std::invalid_argument("template '" + pool.Prefab()->Key() + "' has two pools");
        GameObject* holder = GameObject::Create("Pool:" + pool.Prefab()->Name(), &Owner());
        pool.Initialize(holder);
    }
}

// Compares addresses, not keys. Once the current manager is destroyed the reference is empty and
// the result is null.
Pool* PoolManager::Find(const engine::Template& prefab) {
    PoolManager* m = current.Get();
    if (!m) return nullptr;
    auto it = m->dictionary.find(&prefab);
    return it == m->dictionary.end() ? nullptr : it->second;
}

Pool& PoolManager::PoolOf(const engine::Template& prefab) {
    if (Pool* p = Find(prefab)) return *p;
    throw std::out_of_range("no pool for template '" + prefab.Key() + "'");
}

GameObject* PoolManager::Release(const engine::Template& prefab) {
    return PoolOf(prefab).PreparedObject();
}

GameObject* PoolManager::Release(const engine::Template& prefab, GameObject* parent) {
    return PoolOf(prefab).PreparedObject(parent);
}

GameObject* PoolManager::Release(const engine::Template& prefab, GameObject* parent, engine::Vec3 position) {
    // The position is relative to the parent here, unlike in the overload without one.
    return PoolOf(prefab).PreparedObject(parent, position);
}

GameObject* PoolManager::Release(const engine::Template& prefab, engine::Vec3 position) {
    return PoolOf(prefab).PreparedObject(position);
}

GameObject* PoolManager::Release(const engine::Template& prefab, engine::Vec3 position, float rotation) {
    return PoolOf(prefab).PreparedObject(position, rotation);
}

GameObject* PoolManager::Release(const engine::Template& prefab, engine::Vec3 position, float rotation,
                                 engine::Vec3 localScale) {
    return PoolOf(prefab).PreparedObject(position, rotation, localScale);
}

}  // namespace SystemModule::PoolSystem
