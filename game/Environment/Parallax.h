#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace Environment {

// A background layer that stands under the camera while its picture scrolls slower than the world: each
// frame, after the camera has followed, the layer moves by the camera's step and its texture offset by
// that step × parallaxSpeed. The offset is kept within one picture width, so hours of marching never
// wear out its precision.
class Parallax : public engine::Component {
public:
    float parallaxSpeed = 1;
    engine::Ref<engine::GameObject> cameraTransform;
    engine::Ref<engine::SpriteRenderer> material;

    void SetParallaxSpeed(float speed) { parallaxSpeed = speed; }
    // One frame's follow; the frame hook calls it for every layer after the camera has moved.
    void Follow();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Environment
