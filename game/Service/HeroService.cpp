/*
 * Unlocks and levels heroes for diamonds by editing the HeroData map of hero key to level. Both
 * operations check ownership, compare the price with the balance, pay through PlayerManager, and
 * only then write the level, raise the event and save.
 */
#include "Service/HeroService.h"

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace Service {

using Core::EventSystem::Events;
using Data::GameData;
using Player::PlayerManager;
using Result = Model::ServiceResult<std::string>;

namespace {

// A missing ledger looks like a failed payment to the caller, which answers with its
// not-enough-diamonds text.
bool PayDiamonds(std::int32_t price) {
    PlayerManager* ledger = PlayerManager::Instance();
    if (!ledger) {
        LogUtil::Error("hero purchase without a ledger in the scene");
        return false;
    }
    return ledger->ReduceDiamond(price);
}

}  // namespace

Result HeroService::Buy(const Cfg::Players::Hero& hero) {
    auto& heroes = GameData::Player().HeroData;
    // Buying again would reset the hero's level to 1 and take the price once more.
    if (heroes.contains(hero.Key)) return Result::FailedResult(AlreadyOwned);
    // The ledger is asked only when the balance covers the price.
    if (GameData::Player().Diamond < hero.Price || !PayDiamonds(hero.Price))
        return Result::FailedResult(NotEnoughDiamondToBuy);
    heroes[hero.Key] = 1;
    Events::OnBuyHeroSuccess.Invoke();
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult();
}

Result HeroService::LvUp(const Cfg::Players::Hero& hero) {
    auto& heroes = GameData::Player().HeroData;
    auto it = heroes.find(hero.Key);
    // A hero not owned would be levelled into the roster without being bought.
    if (it == heroes.end()) return Result::FailedResult(NotOwned);
    // Priced from the level held now, so it must be read before the increment below.
    const int price = GameFormula::GetHeroLvUpPrice(it->second, hero);
    if (GameData::Player().Diamond < price || !PayDiamonds(price))
        return Result::FailedResult(NotEnoughDiamondToLvUp);
    it->second += 1;
    Events::OnLvUpHeroSuccess.Invoke();
    PurchaseSave::WithoutCloud();
    return Result::SuccessResult();
}

}  // namespace Service
