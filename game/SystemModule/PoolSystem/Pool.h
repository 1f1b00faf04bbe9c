#pragma once

#include <deque>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"

namespace SystemModule::PoolSystem {

// Ready copies of one template. A copy is handed out switched on and is free again once it is switched
// off. The queue holds every copy, free or in use; only its head is looked at, so handing copies back in
// the order they went out makes every release a rotation. A copy destroyed elsewhere (with a parent it was
// placed under) leaves the queue.
class Pool {
public:
    Pool() = default;
    Pool(const engine::Template* prefab, int size = 1) : prefab(prefab), size(size) {}

    const engine::Template* Prefab() const { return prefab; }
    int Size() const { return size; }
    int RuntimeSize() const;

    // Makes Size copies under parentTransform, switched off.
    void Initialize(engine::GameObject* parentTransform);

    engine::GameObject* PreparedObject();
    // Under parent, keeping the copy's local placement.
    engine::GameObject* PreparedObject(engine::GameObject* parent);
    engine::GameObject* PreparedObject(engine::GameObject* parent, engine::Vec3 localPosition);
    engine::GameObject* PreparedObject(engine::Vec3 position);
    engine::GameObject* PreparedObject(engine::Vec3 position, float rotation);
    engine::GameObject* PreparedObject(engine::Vec3 position, float rotation, engine::Vec3 localScale);

private:
    engine::GameObject* Copy();
    engine::GameObject* AvailableObject();
    void DropDestroyed();

    const engine::Template* prefab = nullptr;
    int size = 1;
    std::deque<engine::Ref<engine::GameObject>> queue;
    engine::Ref<engine::GameObject> parent;
};

}  // namespace SystemModule::PoolSystem
