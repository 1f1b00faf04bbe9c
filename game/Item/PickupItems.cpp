/*
 * Pays out the pickups on arrival, while DropItem handles the drop and the flight. Each FlyOver
 * plays its sound, credits the value and, except for experience, announces it through an event.
 * The audio manager and the player ledger may be absent; that step is then skipped, yet the event
 * still goes out.
 */
#include "Item/PickupItems.h"

#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Item/CoinItem.h"
#include "Player/PlayerManager.h"
#include "Service/RuneService.h"
#include "SystemModule/Audio/AudioManager.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"

namespace Item {

using Core::EventSystem::Events;
using Player::PlayerManager;

namespace {

AudioManager* Audio() {
    return AudioManager::Instance();
}

}  // namespace

void CoinItem::OnCreate() {
    animator = Owner().GetComponentInChildren<engine::Animator>(true);
}

void CoinItem::Begin(Enums::CoinAnimation coinType, BFN v, engine::Vec3 grand, engine::GameObject* to, float drop,
                     float fly) {
    // The enum's name is the trigger's name, so the animator's triggers must match the names
    // EnumName gives.
    if (animator) animator->SetTrigger(std::string(Cfg::EnumName(coinType)));
    DropItem::Begin(v, grand, to, drop, fly);
}

void CoinItem::FlyOver(BFN v) {
    if (auto* a = Audio()) a->PlayTakeCoin();
    if (auto* ledger = PlayerManager::Instance()) ledger->IncreaseMoney(v);
    Events::OnTakeMoney.Invoke(v);
}

void ExpBallItem::FlyOver(BFN v) {
    if (auto* a = Audio()) a->PlayTakeExp();
    if (auto* ledger = PlayerManager::Instance()) ledger->ChangeExp(v);
}

void SoulItem::FlyOver(BFN v) {
    if (auto* a = Audio()) a->PlayTakeSoul();
    if (auto* ledger = PlayerManager::Instance()) ledger->IncreaseSoulStorage(v);
    Events::OnTakeSoulStorage.Invoke(v);
}

void RuneFragmentItem::FlyOver(BFN v) {
    // The conversion rounds down, so 2.7 credits 2, and holds values beyond the int range at its
    // limits. The service and the event get the same n.
    const int n = static_cast<int>(v);
    if (auto* a = Audio()) a->PlayTakeRuneFragments();
    Service::RuneService::IncreaseRuneFragments(n);
    Events::OnTakeRuneFragments.Invoke(n);
}

void OriginalRunesItem::FlyOver(BFN v) {
    const int n = static_cast<int>(v);
    if (auto* a = Audio()) a->PlayTakeOriginalRunes();
    Service::RuneService::IncreaseOriginalRunes(n);
    Events::OnTakeOriginalRunes.Invoke(n);
}

void DiamondItem::FlyOver(BFN v) {
    // Diamonds are whole numbers in the ledger too, so the value is converted once for both uses.
    const int n = static_cast<int>(v);
    if (auto* a = Audio()) a->PlayTakeDiamond();
    if (auto* ledger = PlayerManager::Instance()) ledger->IncreaseDiamond(n);
    Events::OnTakeDiamond.Invoke(n);
}

}  // namespace Item
