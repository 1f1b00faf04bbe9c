#pragma once

namespace engine {

// Components that want taps on their object's boxes derive from this as well; PhysicsWorld::PointerDown
// and PointerUp deliver them.
class PointerListener {
public:
    virtual void OnPointerDown() {}
    // Released over the same box it was pressed on: a tap on the object.
    virtual void OnPointerUpAsButton() {}

protected:
    ~PointerListener() = default;
};

}  // namespace engine
