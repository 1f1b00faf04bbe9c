#pragma once

#include <vector>

#include "Core/Base/Singleton.h"
#include "Item/ClickableSet.h"
#include "engine/core/Math.h"

namespace SystemModule {

// Spawns a bubble now and then (one kind drawn at random, if it has room) and keeps its spawn area level
// with the camera as the march moves on.
class ClickableItemManager : public Core::Base::Singleton<ClickableItemManager> {
public:
    std::vector<Item::ClickableSet> clickableArray;
    engine::Vec3 clickableCreatePosition{7, 5, 0};
    engine::Vec3 clickableInitMovePosition{3, 5, 0};
    float createClickableTimeInterval = 20;

    void Move();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override { Move(); }

private:
    engine::Routine Spawn();

    engine::GameObject* cameraTransform = nullptr;
    float vel = 1;
};

}  // namespace SystemModule
