/*
 * Turns a component's offset and size into a Box2D fixture. Build puts the box on the object's
 * Rigidbody2D if there is one and otherwise on a body of its own; Unbuild takes it off again, and
 * Sync moves an own body to the object's pose. Fixture and body pointers belong to one world, so
 * the stored generation is compared before they are used.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

BoxCollider2D::~BoxCollider2D() {
    if (PhysicsWorld::IsShutDown()) return;
    Unbuild();
    if (id_ && generation_ == PhysicsWorld::Generation()) PhysicsWorld::Unregister(id_);
}

void BoxCollider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    // A fixture copies its shape, so a change needs a new one. While the box is off only the value
    // is stored, and the next Build uses it.
    if (fixture_) {
        Unbuild();
        Build();
    }
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    if (fixture_) {
        Unbuild();
        Build();
    }
}

Vec3 BoxCollider2D::Center() const {
    return Owner().TransformPoint({offset_.x, offset_.y, 0});
}

void BoxCollider2D::OnEnable() {
    Build();
}
void BoxCollider2D::OnDisable() {
    Unbuild();
}

void BoxCollider2D::Build() {
    if (generation_ != PhysicsWorld::Generation()) {
        // A new world: the old handles went with the old one.
        fixture_ = nullptr;
        ownBody_ = nullptr;
        generation_ = PhysicsWorld::Generation();
        id_ = PhysicsWorld::Register(this);
    }
    if (fixture_) return;
    const Vec3 scale = Owner().LossyScale();
    b2Body* body = nullptr;
    b2Vec2 center{offset_.x * scale.x, offset_.y * scale.y};
    if (auto* rb = Owner().GetComponent<Rigidbody2D>()) {
        rigidbody_ = rb;
        body = rb->Body();
    } else {
        b2BodyDef def;
        // Dynamic without gravity: Box2D only reports contacts where one side is dynamic.
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        def.fixedRotation = true;
        // Box2D skips contacts whose bodies are all asleep, and SetTransform does not wake a body.
        def.allowSleep = false;
        written_ = Owner().Position();
        writtenRotation_ = Owner().Rotation();
        def.position = {written_.x, written_.y};
        def.angle = writtenRotation_ * kDegToRad;
        ownBody_ = body = PhysicsWorld::World().CreateBody(&def);
    }
    b2PolygonShape box;
    // Bodies have no scale, so it goes into the shape: size 2 at scale -3 gives a half width of 3.
    // The floor keeps a zero size from making a degenerate polygon.
    box.SetAsBox(std::max(std::abs(size_.x * scale.x) * 0.5f, 0.001f),
                 std::max(std::abs(size_.y * scale.y) * 0.5f, 0.001f), center, 0);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = isTrigger;
    fd.density = 1;
    fd.filter.categoryBits = categoryBits;
    fd.filter.maskBits = maskBits;
    // The id, not the pointer: a queued contact may outlive the box, and its id then finds
    // nothing.
    fd.userData.pointer = id_;
    fixture_ = body->CreateFixture(&fd);
    builtScale_ = scale;
}

void BoxCollider2D::Unbuild() {
    if (!fixture_ || PhysicsWorld::IsShutDown()) return;
    // Handles from an earlier world died with it and are only forgotten.
    if (generation_ == PhysicsWorld::Generation()) {
        b2World& world = PhysicsWorld::World();
        if (ownBody_) {
            world.DestroyBody(ownBody_);  // ends its contacts, which queues the exits
        } else if (rigidbody_) {
            rigidbody_->Body()->DestroyFixture(fixture_);
        }
    }
    fixture_ = nullptr;
    ownBody_ = nullptr;
    rigidbody_ = nullptr;
}

void BoxCollider2D::Sync() {
    // A rebuild also records the current pose, so the comparison below then finds nothing left to
    // move.
    if (Owner().LossyScale() != builtScale_) {
        Unbuild();
        Build();
    }
    if (!ownBody_) return;
    const Vec3 p = Owner().Position();
    const float r = Owner().Rotation();
    if (p == written_ && r == writtenRotation_) return;
    ownBody_->SetTransform({p.x, p.y}, r * kDegToRad);
    written_ = p;
    writtenRotation_ = r;
}

}  // namespace engine
