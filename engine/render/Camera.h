#pragma once

#include "engine/core/Math.h"
#include "engine/render/CameraShake.h"
#include "engine/render/CameraView.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace engine {

// An orthographic camera at its object's position. With a follow target it keeps the target at
// `screenX` of the view's width (0 left, 1 right), moving only in x, after every update of the frame.
// Shake offsets the view, not the object, so following and shaking do not fight.
class Camera : public Component {
public:
    float orthographicSize = 9.6f;  // half the view's height in world units
    float screenX = 0.5f;
    // Seconds to close most of the gap to the framing; 0 snaps.
    float followDamping = 0;

    void Follow(GameObject* target) { target_ = target; }
    GameObject* Target() const { return target_.Get(); }

    void Shake(float duration, Vec2 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true) {
        shake_.Start(duration, strength.x, strength.y, vibrato, randomness, fadeOut);
    }
    bool IsShaking() const { return shake_.IsShaking(); }

    // The view as drawn this frame; the viewport is the renderer's, as the world renderer last saw it.
    CameraView View() const;
    void SetViewport(int width, int height);
    // Depth is dropped: the world is drawn in x and y.
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;

    // The first enabled camera, or null.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnLateUpdate() override;
    void OnDisable() override;

private:
    Ref<GameObject> target_;
    CameraShake shake_;
    int viewportWidth_ = 1080, viewportHeight_ = 1920;
};

}  // namespace engine
