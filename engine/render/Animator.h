#pragma once

#include "engine/render/AnimationPlayer.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer;

// Plays animation states each frame and shows the current frame on the object's SpriteRenderer.
// Play, SetTrigger and speed are AnimationPlayer's; events never reach a switched-off object.
class Animator : public Component, public AnimationPlayer {
protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    SpriteRenderer* renderer_ = nullptr;
};

}  // namespace engine
