/*
 * Runs short-lived visual effects whose ending is driven by animation events or by a timer. Clip
 * effects subscribe once in OnCreate and restart their clip each time they are enabled, so one
 * object can be switched on again and again. The health strip needs Init for each hit and restores
 * its position when disabled. The reincarnation orb flies first, then its landing clip's events
 * run the callback and destroy it.
 */
#include "Effect/ClipEffects.h"

#include <random>

#include "Misc/RandomUtil.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/scene/GameObject.h"

namespace Effect {

void ClipEffect::OnCreate() {
    if (!animator) animator = Owner().GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator.Get()) {
        // The handler holds a Ref and checks it, so an event that arrives after the object is gone
        // does nothing.
        engine::Ref<engine::GameObject> self(&Owner());
        a->AddEventHandler(closingEvent_, [self] {
            if (engine::GameObject* o = self.Get()) o->SetActive(false);
        });
    }
}

// Without an animator no clip plays and no closing event comes, so the object stays on until
// something else switches it off.
void ClipEffect::OnEnable() {
    if (engine::Animator* a = animator.Get()) a->Play(ClipName());
}

std::string SlashHitEffect::ClipName() {
    // Both bounds are inclusive, hence the minus one: three names give an index from 0 to 2.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(animationNames.size()) - 1);
    return animationNames[static_cast<size_t>(pick(Misc::RandomUtil::Generator()))];
}

void BloodEffect::OnEnable() {
    engine::Ref<engine::GameObject> self(&Owner());
    Invoke([self] {
        if (engine::GameObject* o = self.Get()) o->SetActive(false);
    }, liveTime);
}

// --- HealthStripEffect ---

void HealthStripEffect::OnCreate() {
    if (!animator) animator = Owner().GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.Get()) a->AddEventHandler("DestroySelf", [this] { DestroySelf(); });
}

// cur is the new fill and pre the old one: a hit from 0.8 to 0.6 sets the two images to 0.6 and
// 0.8. The position is stored before Fall starts to move the strip.
void HealthStripEffect::Init(float cur, float pre) {
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    if (rt) originalPosition = {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
    placed_ = rt != nullptr;
    Owner().SetAsFirstSibling();  // behind the bar
    if (auto* un = unMaskImage.Get()) un->fillAmount = cur;
    if (auto* masked = maskedImage.Get()) masked->fillAmount = pre;
    if (auto* a = animator.Get()) a->Play("HealthStrip");
    StartRoutine(Fall());
}

engine::Routine HealthStripEffect::Fall() {
    co_await engine::WaitSeconds(0.1f);
    auto* rt = Owner().GetComponent<engine::RectTransform>();
    // v is a speed in units per second that shrinks by 10 each frame, over 21 frames; the last
    // step, at -10, moves slightly up. With steady frames of 0.02 seconds the first step is 3.8
    // units and the whole drop 37.8.
    for (int v = 190; v >= -10; v -= 10) {
        if (rt) rt->anchoredPosition.y -= v * engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

void HealthStripEffect::DestroySelf() {
    Owner().SetActive(false);
}

void HealthStripEffect::OnDisable() {
    // Back in place for the next hit, however it was switched off.
    if (!placed_) return;
    if (auto* rt = Owner().GetComponent<engine::RectTransform>())
        rt->anchoredPosition = {originalPosition.x, originalPosition.y};
    // Cleared so that another disable without a new Init does not write the stored position again.
    placed_ = false;
}

// --- ReincarnationBall ---

const char* AnimationParamName(AnimationParam p) {
    switch (p) {
        case AnimationParam::Destroy:
            return "Destroy";
    }
    return "";
}

void ReincarnationBall::OnCreate() {
    if (!animator) animator = Owner().GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* a = animator.Get()) {
        a->AddEventHandler("InvokeCallBack", [this] { InvokeCallBack(); });
        a->AddEventHandler("DestorySelf", [this] { DestorySelf(); });
    }
}

// Leaves isMove alone: it starts true, so the orb flies from its first update, and an orb that has
// landed stays landed.
void ReincarnationBall::Init(engine::Vec3 target, float flySpeed, std::function<void()> onLanded) {
    targetPosition = target;
    speed = flySpeed;
    callBack = std::move(onLanded);
}

void ReincarnationBall::OnUpdate() {
    if (!isMove) return;
    engine::GameObject& self = Owner();
    const engine::Vec3 p =
        engine::Vec3::MoveTowards(self.Position(), targetPosition, speed * engine::Time::DeltaTime());
    self.SetPosition(p);
    // Landing counts within 0.001 units. Clearing isMove makes the trigger fire once, not on each
    // later frame.
    if ((targetPosition - p).Length() < 0.001f) {
        if (engine::Animator* a = animator.Get()) a->SetTrigger(AnimationParamName(AnimationParam::Destroy));
        isMove = false;
    }
}

void ReincarnationBall::InvokeCallBack() {
    // Calling an empty std::function would throw, so an orb without a callback just lands.
    if (callBack) callBack();
}

void ReincarnationBall::DestorySelf() {
    Owner().Destroy();
}

}  // namespace Effect
