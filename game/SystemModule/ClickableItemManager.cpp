/*
 * Spawns bubbles from a routine started in OnStart and lets its own object trail the camera on
 * every update. A bubble taken from the pool counts against its set's NowSize until the callback
 * handed to it runs and frees the place.
 */
#include "SystemModule/ClickableItemManager.h"

#include "Item/ClickableItem.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace SystemModule {

void ClickableItemManager::OnCreate() {
    Singleton<ClickableItemManager>::OnCreate();
    if (engine::Camera* camera = engine::Camera::Main()) cameraTransform = &camera->Owner();
}

void ClickableItemManager::OnStart() {
    StartRoutine(Spawn());
}

engine::Routine ClickableItemManager::Spawn() {
    // Made once, so changing createClickableTimeInterval later does not affect a loop already
    // running.
    const engine::WaitAwaiter wait = engine::WaitSeconds(createClickableTimeInterval);
    for (;;) {
        // Waiting first means that the skips below still cost a full interval and cannot spin
        // without yielding.
        co_await wait;
        if (clickableArray.empty()) continue;
        Item::ClickableSet& set = clickableArray[GameFormula::Random().Index(clickableArray.size())];
        if (set.NowSize >= set.maxSize || !set.prefab) continue;
        engine::GameObject* copy = PoolSystem::PoolManager::Release(*set.prefab, &Owner(), clickableCreatePosition);
        if (auto* bubble = copy->GetComponent<Item::ClickableItem>()) {
            // The set is found again by index: the array may be reassigned while bubbles float.
            const std::size_t index = static_cast<std::size_t>(&set - clickableArray.data());
            bubble->Begin(clickableInitMovePosition, [self = engine::Ref<ClickableItemManager>(this), index] {
                if (self && index < self->clickableArray.size()) self->clickableArray[index].NowSize -= 1;
            });
            set.NowSize += 1;
        }
    }
}

void ClickableItemManager::Move() {
    if (!cameraTransform)
        if (engine::Camera* camera = engine::Camera::Main()) cameraTransform = &camera->Owner();
    if (!cameraTransform) return;
    const float cameraX = cameraTransform->Position().x;
    engine::Vec3 p = Owner().Position();
    // A camera less than 1 ahead, or behind, moves nothing: with the camera at 5, an area at 4.5
    // stays and one at 3 eases towards 5.
    if (cameraX - p.x < 1) return;
    // vel carries the speed from one frame to the next and must not be reset between calls.
    p.x = engine::SmoothDamp(p.x, cameraX, vel, 1, engine::Time::DeltaTime());
    Owner().SetPosition(p);
}

}  // namespace SystemModule
