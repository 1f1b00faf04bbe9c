/*
 * Ties one Box2D dynamic body to its object's placement. Body() makes the body when first needed
 * and stamps it with the world's generation; once the world has been reset, the old pointer is
 * dropped and a new body is made. written_ and writtenRotation_ hold the placement that body and
 * object last agreed on, so PullFromObject passes on only moves made by code and PushToObject only
 * moves made by the simulation.
 */
#include "engine/physics/Rigidbody2D.h"

#include <numbers>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

Rigidbody2D::~Rigidbody2D() {
    if (!body_ || PhysicsWorld::IsShutDown()) return;
    // With an older generation the world that owned the body is already gone and body_ dangles, so
    // it must not be handed to DestroyBody.
    if (generation_ == PhysicsWorld::Generation()) {
        PhysicsWorld::World().DestroyBody(body_);
        PhysicsWorld::Unregister(this);
    }
}

b2Body* Rigidbody2D::Body() {
    if (body_ && generation_ != PhysicsWorld::Generation()) body_ = nullptr;
    if (body_) return body_;
    b2BodyDef def;
    def.type = b2_dynamicBody;
    written_ = Owner().Position();
    writtenRotation_ = Owner().Rotation();
    def.position = {written_.x, written_.y};
    def.angle = writtenRotation_ * kDegToRad;
    def.gravityScale = gravityScale_;
    // The simulation never turns the body, so PushToObject has only a position to write back.
    def.fixedRotation = true;
    // A sleeping body stops finding new contacts.
    def.allowSleep = false;
    def.enabled = IsActiveAndEnabled();
    body_ = PhysicsWorld::World().CreateBody(&def);
    // Without fixtures a body has no mass and gravity would not move it; fixtures added later set their own.
    b2MassData mass;
    mass.mass = 1;
    mass.center = {0, 0};
    mass.I = 1;
    body_->SetMassData(&mass);
    generation_ = PhysicsWorld::Generation();
    PhysicsWorld::Register(this);
    return body_;
}

void Rigidbody2D::SetGravityScale(float scale) {
    // Kept here as well, so that a body made again after a world reset starts with the same scale.
    gravityScale_ = scale;
    if (b2Body* b = Body()) b->SetGravityScale(scale);
}

Vec2 Rigidbody2D::Velocity() const {
    if (!body_) return {};
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    Body()->SetLinearVelocity({v.x, v.y});
}

void Rigidbody2D::OnEnable() {
    b2Body* b = Body();
    // The object may have moved while the body was off; placing it before enabling keeps it from
    // touching things at the old spot.
    PullFromObject();
    b->SetEnabled(true);
    // Boxes switched on before this body existed carry their own; move them onto it.
    for (BoxCollider2D* c : Owner().GetComponents<BoxCollider2D>())
        c->Rebuild();
}

void Rigidbody2D::OnDisable() {
    if (body_ && !PhysicsWorld::IsShutDown() && generation_ == PhysicsWorld::Generation()) {
        // Box2D keeps a disabled body's velocity, so without this the body would resume its old
        // motion when enabled again.
        body_->SetLinearVelocity({0, 0});
        body_->SetEnabled(false);
    }
}

void Rigidbody2D::PullFromObject() {
    const Vec3 p = Owner().Position();
    const float r = Owner().Rotation();
    if (p == written_ && r == writtenRotation_) return;
    Body()->SetTransform({p.x, p.y}, r * kDegToRad);
    written_ = p;
    writtenRotation_ = r;
}

void Rigidbody2D::PushToObject() {
    const b2Vec2 p = Body()->GetPosition();
    if (p.x == written_.x && p.y == written_.y) return;
    // The body knows no depth, so z comes from the last agreed placement.
    Owner().SetPosition({p.x, p.y, written_.z});
    // Read back instead of built from p, so that the next PullFromObject compares equal and does
    // not take this write for a move made by code.
    written_ = Owner().Position();
}

}  // namespace engine
