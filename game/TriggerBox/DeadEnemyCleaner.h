#pragma once

#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace TriggerBox {

// A box that follows the march behind the hero and sends the dead enemies it meets back to their pool.
class DeadEnemyCleaner : public engine::Component, public engine::TriggerListener {
public:
    void Move(engine::Vec2 distance);
    void OnTriggerEnter2D(engine::BoxCollider2D& other) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace TriggerBox
