#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/render/Animator.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/core/Math.h"

namespace Effect {

// An effect that plays one clip when switched on and switches itself off on the clip's closing event.
class ClipEffect : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

protected:
    ClipEffect(std::string closingEvent) : closingEvent_(std::move(closingEvent)) {}
    void OnCreate() override;
    void OnEnable() override;
    // The clip to play this time.
    virtual std::string ClipName() = 0;

private:
    std::string closingEvent_;
};

// A weapon's hit on an enemy: one of three slashes, drawn at random.
class SlashHitEffect : public ClipEffect {
public:
    std::array<std::string, 3> animationNames{"SlashHit1", "SlashHit2", "SlashHit3"};
    SlashHitEffect() : ClipEffect("DestroySelf") {}

protected:
    std::string ClipName() override;
};

// The flash on an enemy that takes a hit.
class TakeHitEffect : public ClipEffect {
public:
    TakeHitEffect() : ClipEffect("DestroySelf") {}

protected:
    std::string ClipName() override { return "TakeHit"; }
};

// The ring where a tap with energy lands.
class TapEffect : public ClipEffect {
public:
    TapEffect() : ClipEffect("DestroySelf") {}

protected:
    std::string ClipName() override { return "TouchEffect"; }
};

// The glow on the hero when energy comes back; a child of the hero, not pooled.
class RecoverEnergyEffect : public ClipEffect {
public:
    RecoverEnergyEffect() : ClipEffect("DisableSelf") {}

protected:
    std::string ClipName() override { return "RecoverEnergy"; }
};

// The aura around the hero while any buff runs; loops until the hero switches it off.
class BuffAuraEffect : public ClipEffect {
public:
    BuffAuraEffect() : ClipEffect("DisableSelf") {}

protected:
    std::string ClipName() override { return "BuffAura"; }
};

// A blood splash that lasts liveTime seconds.
class BloodEffect : public engine::Component {
public:
    float liveTime = 0.2f;

protected:
    void OnEnable() override;
};

// The piece of an enemy's health bar lost to a hit, on the simple canvas beside the bar: it shows the
// span between the new and the old fill, waits a moment and drops away, then goes back to where it was.
class HealthStripEffect : public engine::Component {
public:
    engine::Ref<engine::CanvasImage> unMaskImage, maskedImage;
    engine::Ref<engine::Animator> animator;
    engine::Vec3 originalPosition;

    void Init(float cur, float pre);

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    void DestroySelf();
    engine::Routine Fall();
    bool placed_ = false;
};

enum class AnimationParam { Destroy = 0 };
const char* AnimationParamName(AnimationParam p);

// The orb that carries the hero back after a reincarnation: flies to its target, then lands; the landing
// clip's events run the callback (which makes the hero) and destroy the orb. A plain copy, not pooled.
class ReincarnationBall : public engine::Component {
public:
    engine::Vec3 targetPosition;
    std::function<void()> callBack;
    float speed = 5;
    bool isMove = true;
    engine::Ref<engine::Animator> animator;

    void Init(engine::Vec3 target, float flySpeed, std::function<void()> onLanded);
    void InvokeCallBack();
    // Spelled as the landing clip's event names it.
    void DestorySelf();

protected:
    void OnCreate() override;
    void OnUpdate() override;
};

}  // namespace Effect
