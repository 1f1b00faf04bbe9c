#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class Rigidbody2D;

// A box on its object, offset and sized in the object's local units (its scale applies). It takes part
// in contacts only while enabled on an active object; switching it off ends its contacts (exits follow)
// and drops any not yet delivered. A trigger by default: the game uses boxes for hits and sensing.
class BoxCollider2D : public Component {
public:
    ~BoxCollider2D() override;

    bool isTrigger = true;
    // Which boxes meet: two boxes touch when each one's category is in the other's mask.
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFF;

    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size);
    // World position of the box's centre.
    Vec3 Center() const;
    std::uint32_t Id() const { return id_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void Build();
    void Unbuild();
    // Onto the object's Rigidbody2D when it was built on a body of its own.
    void Rebuild() {
        if (fixture_ && ownBody_) {
            Unbuild();
            Build();
        }
    }
    // Moves an own body to the object; rebuilds the fixture when the object's scale changed.
    void Sync();

    Vec2 offset_;
    Vec2 size_{1, 1};
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
    b2Body* ownBody_ = nullptr;  // when no Rigidbody2D carries the box
    Ref<Rigidbody2D> rigidbody_;
    b2Fixture* fixture_ = nullptr;
    Vec3 builtScale_;
    Vec3 written_;
    float writtenRotation_ = 0;
};

}  // namespace engine
