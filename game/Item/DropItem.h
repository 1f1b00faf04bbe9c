#pragma once

#include "Misc/BFN.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace Item {

// A pickup: jumps out onto the ground line, then flies to the collect point and credits its value on
// arrival. Pooled: it switches itself off when it has arrived.
class DropItem : public engine::Component {
public:
    const BFN& Value() const { return value; }

    void Begin(BFN value, engine::Vec3 grandPosition, engine::GameObject* target, float dropTime, float flyTime);
    void Drop();
    void Fly();
    virtual void FlyOver(BFN value) = 0;

protected:
    void OnDisable() override;

    BFN value;
    engine::Vec3 grandPosition;
    engine::Vec3 targetPosition;
    engine::Ref<engine::GameObject> target;
    float dropTime = 0.6f;
    float flyTime = 0.3f;

private:
    void Arrive();

    engine::TweenPtr tween;
    double flyStart = 0;
    bool credited = false;
};

}  // namespace Item
