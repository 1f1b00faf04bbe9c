#pragma once

namespace engine {

class BoxCollider2D;

// Components that want trigger contacts of their object's colliders derive from this as well.
// `other` is the collider on the other side; its object's tag tells what was touched.
class TriggerListener {
public:
    virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}

protected:
    ~TriggerListener() = default;
};

}  // namespace engine
