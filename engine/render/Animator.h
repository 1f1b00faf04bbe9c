#pragma once

#include "engine/render/AnimationPlayer.h"
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/Component.h"

namespace engine {

class CanvasImage;

// Plays animation states each frame and shows the current frame on the object's SpriteRenderer (or its
// CanvasImage on the simple canvas).
// Play, SetTrigger and speed are AnimationPlayer's; events never reach a switched-off object. Switched off,
// it goes back to its default state and forgets its triggers, so a pooled copy comes back fresh.
// It advances after every update, routine and tween of the frame, so whatever asked for a clip during
// the frame sees it at its next update, whichever component runs first.
class Animator : public Component, public AnimationPlayer {
protected:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    void ShowFrame();

    Ref<SpriteRenderer> renderer_;
    Ref<CanvasImage> image_;
};

}  // namespace engine
