#pragma once

#include <functional>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}  // namespace engine

namespace Player {

// The invisible receiver of taps on the battle field: a tap with energy speeds up the swing and makes
// a marching hero dash; without energy it only says so. Blocked while a bubble bursts and while the
// special attack plays.
class TapPanel : public engine::Component, public engine::CanvasPointerHandler {
public:
    static constexpr float tapEffectMinRotate = 0, tapEffectMaxRotate = 360;
    static constexpr float tapEffectMinScale = 0.7f, tapEffectMaxScale = 1.2f;

    const engine::Template* tapEffect = nullptr;
    const engine::Template* floatText = nullptr;
    engine::Vec3 tapEffectEuler{};
    engine::Vec3 tapEffectScale{0, 0, 1};

    bool Blocked() const { return blockClick; }
    void BlockClick() { blockClick = true; }
    void RestoreClick() { blockClick = false; }
    // A release at a screen point in logical pixels.
    void Tap(engine::Vec2 screenPoint);
    // The press does nothing; the release is the tap (a point on the panel's canvas).
    void OnPointerUp(engine::Vec2 canvasPoint) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Camera* mainCamera = nullptr;
    bool blockClick = false;
};

}  // namespace Player
