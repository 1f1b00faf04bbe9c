/*
 * Runs a tappable bubble from its entrance to its reward. Begin starts the pulse and the move to
 * its resting place, and the end of that move starts the drift along a random path. A tap pauses
 * all three and plays a shake, whose end calls Broken; that switches the object off, runs the
 * caller's callback and lets the subclass pay out. The tweens are kept between runs, so each is
 * built paused and without auto-kill.
 */
#include "Item/ClickableItem.h"

#include <cmath>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Player/PlayerManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/ItemManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Item {

using Core::EventSystem::Events;
using Data::GameData;

void ClickableItem::OnCreate() {
    // With no separate bubble object the owner itself is pulsed and shaken. The sprite may be
    // missing, so later uses check it.
    if (!bubbleTransform) bubbleTransform = &Owner();
    bubbleSpriteRenderer = bubbleTransform->GetComponent<engine::SpriteRenderer>();
}

void ClickableItem::BuildTweens() {
    auto pulse = engine::Tweens::NewSequence();
    pulse->Append(engine::Tweens::Scale(*bubbleTransform, 1.1f, 0.5f));
    if (bubbleSpriteRenderer) pulse->Join(engine::Tweens::Fade(*bubbleSpriteRenderer, 0.75f, 0.5f));
    pulse->SetLoops(engine::Tween::kInfinite, engine::LoopType::Yoyo).SetAutoKill(false).SetTarget(&Owner());
    pulse->Pause();
    idleSeq = pulse;

    auto& rnd = GameFormula::Random();
    floatPath.clear();
    // Seven points, each one unit further left: from a resting x of 5 they run from 4 to -2. Even
    // ones stay within 0.3 above the resting height, odd ones swing from 0.7 below to 1.5 above.
    for (int i = 0; i < 7; ++i) {
        const float r = i % 2 == 0 ? rnd.Range(0, 0.3f) : rnd.Range(-0.7f, 1.5f);
        floatPath.push_back({initMovePosition.x - static_cast<float>(i + 1), initMovePosition.y + r, 0});
    }
    floatTween = engine::Tweens::Path(Owner(), floatPath, 8, true);
    floatTween->SetEase(engine::Ease::Linear).SetLoops(engine::Tween::kInfinite, engine::LoopType::Yoyo).SetAutoKill(false);
    floatTween->Pause();

    initMoveTween = engine::Tweens::MoveLocal(Owner(), initMovePosition, 3);
    initMoveTween->SetAutoKill(false).OnComplete([self = engine::Ref<ClickableItem>(this)] {
        // The reference is checked in case the bubble is gone, and the flag keeps a tapped bubble
        // from drifting off.
        if (self && !self->bursting) self->floatTween->Restart();
    });
    initMoveTween->Pause();

    brokenTween = engine::Tweens::ShakeScale(*bubbleTransform, 0.3f, {1, 1, 1}, 10, 90, true);
    brokenTween->SetAutoKill(false).OnComplete([self = engine::Ref<ClickableItem>(this)] {
        if (self) self->Broken();
    });
    brokenTween->Pause();
}

void ClickableItem::Begin(engine::Vec3 moveTo, std::function<void()> callback) {
    // The target counts only on the first call: the move and the path are built around it and
    // reused.
    if (!idleSeq) {
        initMovePosition = moveTo;
        BuildTweens();
    }
    destroyCallBack = std::move(callback);
    bursting = false;
    // The last run may have stopped mid-pulse, leaving another scale and alpha.
    bubbleTransform->SetLocalScale({1, 1, 1});
    if (bubbleSpriteRenderer) bubbleSpriteRenderer->SetAlpha(1);
    idleSeq->Restart();
    initMoveTween->Restart();
}

void ClickableItem::OnPointerUpAsButton() {
    // One burst per bubble: a second tap while it bursts pays nothing more.
    if (bursting || !idleSeq) return;
    bursting = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBubbleBroken();
    idleSeq->Pause();
    floatTween->Pause();
    initMoveTween->Pause();
    brokenTween->Restart();
    Events::OnBubbleTap.Invoke();
}

void ClickableItem::Broken() {
    Owner().SetActive(false);
    // Taken out before it runs, so it runs once per Begin, and a callback that begins this bubble
    // again does not lose its new one.
    if (auto callback = std::exchange(destroyCallBack, nullptr)) callback();
    OnBrokenAfter();
    Events::OnBubbleBroken.Invoke();
}

void ClickableEnergy::OnBrokenAfter() {
    const Data::PlayerData& p = GameData::Player();
    // The setting is used as a fraction: 0.25 of a maximum of 50 is 12.5, floored to 12.
    const auto amount = static_cast<std::int32_t>(
        std::floor(Cfg::ConfigTable::Global().ClickableEnergyRecoverPercent() * static_cast<float>(p.MaxEnergy)));
    if (auto* ledger = Player::PlayerManager::Instance()) ledger->RecoverIncrease(amount, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayRestoreEnergy();
}

void ClickableMoney::OnBrokenAfter() {
    const Data::PlayerData& p = GameData::Player();
    int area = GameData::Area().Number;
    // Outside a General area the money is worked out for the number below: 12 pays as 11.
    if (GameData::Area().Type != Enums::AreaType::General) area -= 1;
    const float multiplier = p.GetAffixValue(Cfg::Players::PlayerAffix::DropMoneyMultiplier) +
                             p.GetAffixValue(Cfg::Players::PlayerAffix::BubbleMoneyMultiplier);
    const BFN money = GameFormula::GetDropMoney(area, BFN(multiplier), BFN(0)) *
                      BFN(Cfg::ConfigTable::Global().ClickableMoneyMultiplier());
    if (auto* items = SystemModule::ItemManager::Instance())
        items->DropCoin(money, 20, Enums::CoinAnimation::GoldCoin, Owner().Position());
}

}  // namespace Item
