/*
 * Moves a pickup in two stages: Begin stores the run's values and Drop jumps it to the ground
 * line, then Fly chases a target that may itself move, until Arrive credits the value. One handle
 * holds the current stage's tween, so ending the run at either stage kills the right one.
 */
#include "Item/DropItem.h"

#include <algorithm>
#include <cmath>

#include "SystemModule/GameMethods/GameFormula.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Item {

void DropItem::Begin(BFN v, engine::Vec3 grand, engine::GameObject* to, float drop, float fly) {
    value = v;
    grandPosition = grand;
    target = to;
    dropTime = drop;
    flyTime = fly;
    // A reused pickup still holds true from its last arrival, which would block this run's credit.
    credited = false;
    Drop();
}

void DropItem::Drop() {
    auto& rnd = GameFormula::Random();
    const engine::Vec3 p = Owner().Position();
    const engine::Vec3 landing{p.x + rnd.Range(2, 4.5f), grandPosition.y, p.z};
    const int jumps = 1 + static_cast<int>(rnd.Index(3));
    tween = engine::Tweens::Jump(Owner(), landing, 1, jumps, dropTime);
    tween->SetDelay(0.2f).OnComplete([ref = engine::Ref<DropItem>(this)] {
        if (ref) ref->Fly();
    });
}

void DropItem::Fly() {
    engine::GameObject* to = target.Get();
    if (!to) {
        // The collect point is gone (the hero left the field): the pickup is lost, as loot in the air
        // is at a reload.
        Owner().SetActive(false);
        return;
    }
    flyStart = engine::Time::Elapsed();
    auto move = engine::Tweens::Move(Owner(), to->Position(), flyTime);
    tween = move;
    // The callback is stored in the tween itself; a strong pointer there would keep the tween
    // alive for good.
    std::weak_ptr<engine::ValueTween<engine::Vec3>> weak = move;
    move->OnUpdate([ref = engine::Ref<DropItem>(this), weak] {
        DropItem* self = ref.Get();
        auto t = weak.lock();
        if (!self || !t || self->credited) return;
        engine::GameObject* goal = self->target.Get();
        if (!goal) return;
        const engine::Vec3 here = self->Owner().Position(), there = goal->Position();
        if (std::abs(here.x - there.x) > 0.3f || std::abs(here.y - there.y) > 0.3f) {
            // The flight is re-aimed with the time that remains, but at least 0.1: with flyTime
            // 0.3 and 0.25 gone, it gets 0.1, not 0.05.
            const float left = std::max(self->flyTime - static_cast<float>(engine::Time::Elapsed() - self->flyStart), 0.1f);
            t->ChangeEndValue(there, left);
        } else {
            self->Arrive();
        }
    });
    // A flight whose end was reached without an update inside the radius still arrives.
    move->OnComplete([ref = engine::Ref<DropItem>(this)] {
        if (DropItem* self = ref.Get()) {
            engine::GameObject* goal = self->target.Get();
            if (!goal) return;
            const engine::Vec3 here = self->Owner().Position(), there = goal->Position();
            if (std::abs(here.x - there.x) <= 0.3f && std::abs(here.y - there.y) <= 0.3f) self->Arrive();
        }
    });
}

void DropItem::Arrive() {
    if (credited) return;
    // Set before FlyOver, so a call that leads back here returns at once instead of paying twice.
    credited = true;
    FlyOver(value);
    if (tween) tween->Kill();
    tween.reset();
    Owner().SetActive(false);
}

// Also covers a pickup switched off in mid-air: a tween left running would go on moving the pooled
// object in its next run.
void DropItem::OnDisable() {
    if (tween) tween->Kill();
    tween.reset();
}

}  // namespace Item
