#pragma once

#include <functional>

#include "engine/physics/PointerListener.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Item {

// A bubble that floats in from the right; a tap bursts it for its kind's reward. Pooled: the burst
// switches it off. Its tweens are built on its first start and kept for every later one.
class ClickableItem : public engine::Component, public engine::PointerListener {
public:
    engine::GameObject* bubbleTransform = nullptr;

    void Begin(engine::Vec3 initMovePosition, std::function<void()> destroyCallBack);
    void OnPointerUpAsButton() override;
    void Broken();
    bool IsBursting() const { return bursting; }
    const std::vector<engine::Vec3>& FloatPath() const { return floatPath; }

protected:
    void OnCreate() override;
    virtual void OnBrokenAfter() = 0;

private:
    void BuildTweens();

    engine::Vec3 initMovePosition;
    engine::SpriteRenderer* bubbleSpriteRenderer = nullptr;
    engine::TweenPtr idleSeq, initMoveTween, floatTween, brokenTween;
    std::vector<engine::Vec3> floatPath;
    std::function<void()> destroyCallBack;
    bool bursting = false;
};

// Restores a share of the maximum energy, beyond the cap.
class ClickableEnergy : public ClickableItem {
protected:
    void OnBrokenAfter() override;
};

// Showers the hero with twenty gold-look coins worth a multiple of an enemy's money.
class ClickableMoney : public ClickableItem {
protected:
    void OnBrokenAfter() override;
};

}  // namespace Item
