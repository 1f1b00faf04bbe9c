#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class Rigidbody2D;

// The Box2D world, stepped once per fixed step after the components' fixed updates. Trigger contacts
// found in a step are delivered after it; a contact whose collider has been switched off by then
// (even by an earlier callback of the same step) is dropped, and exits are delivered only for
// contacts whose enter was.
class PhysicsWorld {
public:
    // Adds the fixed-step hook (again after FrameHooks::Reset). Colliders and bodies install it.
    static void Install();
    // Drops the world and every queued contact (tests); objects must be gone first.
    static void Reset();

    static b2World& World();
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    // One step: bodies take their objects' placement, Box2D steps, bodies with gravity write theirs back,
    // then the contacts are delivered.
    static void Step(float dt);
    // Bumped by Reset, so a collider made before it knows its Box2D handles are gone.
    static std::uint32_t Generation();
    // True during static destruction, when objects outlive the world.
    static bool IsShutDown();

    static BoxCollider2D* ColliderById(std::uint32_t id);
    // The switched-on boxes under a world point, as they stand after the last step (taps on world objects).
    static std::vector<BoxCollider2D*> OverlapPoint(Vec2 point);
    // A pointer pressed and released at world points (the tap input turns screen points into world ones
    // through the camera). The box under a press, the one nearest the camera (least z) when several
    // overlap, gets OnPointerDown on its object's PointerListeners; a release over that same box gives
    // them OnPointerUpAsButton.
    static void PointerDown(Vec2 point);
    static void PointerUp(Vec2 point);

private:
    friend class BoxCollider2D;
    friend class Rigidbody2D;
    static std::uint32_t Register(BoxCollider2D* c);
    static void Unregister(std::uint32_t id);
    static void Register(Rigidbody2D* rb);
    static void Unregister(Rigidbody2D* rb);
};

}  // namespace engine
