#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// A moving body: gravity (scaled) and velocity move its object; its colliders ride on it. Moving the
// object from code (a tween, SetPosition) moves the body too.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);

    // Made on first use, at the object's placement.
    b2Body* Body();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void PullFromObject();
    void PushToObject();

    b2Body* body_ = nullptr;
    std::uint32_t generation_ = 0;
    float gravityScale_ = 1;
    Vec3 written_;
    float writtenRotation_ = 0;
};

}  // namespace engine
