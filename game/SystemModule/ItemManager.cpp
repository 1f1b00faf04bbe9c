/*
 * Turns amounts of money, experience and soul, and counts of runes, fragments and diamonds, into
 * pooled pickup objects started at a position. For the amounts, GetCount proposes a number of
 * pieces and Split shares out the value, calling back once per piece to release and start an
 * object; the counted items go through StartSingle as one object. A missing prefab means nothing
 * is dropped.
 */
#include "SystemModule/ItemManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "Item/CoinItem.h"
#include "Item/PickupItems.h"
#include "Service/PlayerService.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/scene/GameObject.h"

namespace SystemModule {

using Enums::CoinAnimation;
using PoolSystem::PoolManager;

int ItemManager::GetCount(BFN value, int exchange, int maxCount, int minCount) {
    const BFN q = value / BFN(static_cast<double>(std::max(exchange, 1)));
    // Compared as big numbers before the cast, because a huge quotient would not fit an int.
    if (q > BFN(maxCount)) return maxCount;
    BFN whole = q;
    whole.Floor();
    return std::max(static_cast<int>(whole), minCount);
}

float ItemManager::DropTime() const {
    return GameFormula::Random().Range(minDropTime, maxDropTime);
}

engine::Vec3 ItemManager::GroundPosition() const {
    return grandTransform ? grandTransform->Position() : engine::Vec3{};
}

template <class Start>
void ItemManager::Split(BFN value, int count, bool foldRemainder, Start start) {
    if (!(value > BFN(0))) return;
    // An amount below one coin, or fewer whole units than pieces, is dropped as it is worth: one piece
    // of the whole amount rather than pieces of 0 that would never use it up.
    count = std::max(count, 1);
    BFN piece = value / BFN(count);
    piece.Floor();
    if (!(piece > BFN(0))) piece = value;
    // count pieces and at most one more carrying the remainder; the bound keeps a rounding loss of big
    // numbers from looping.
    for (int i = 0; i <= count && value > BFN(0); ++i) {
        // Folds a remainder smaller than one piece into the last piece: 103 over 10 gives nine
        // pieces of 10 and one of 13. Without folding it gives ten of 10 and an eleventh of 3.
        if (foldRemainder && value - piece < piece) piece = value;
        // The extra pass takes all that is left, however large: 19 over 10 gives ten pieces of 1,
        // then one of 9.
        if (i == count) piece = value;
        start(BFN::Min(piece, value));
        value -= piece;
    }
}

void ItemManager::DropCoin(BFN money, engine::Vec3 position, bool isMaxCount, int forceCount) {
    CoinAnimation look = CoinAnimation::CopperCoin;
    int count = 0;
    // A dearer coin is chosen once the cheaper one would need more than maxDropCoin pieces. Look
    // and count follow the amount as passed in; GetRealMoney is applied later, in the other
    // overload, so callers should not apply it first.
    if (money > BFN(maxDropCoin) * BFN(sliverCoinExchange)) {
        look = CoinAnimation::GoldCoin;
        count = GetCount(money, goldCoinExchange, maxDropCoin, minDropCoin);
    } else if (money > BFN(maxDropCoin) * BFN(copperCoinExchange)) {
        look = CoinAnimation::SliverCoin;
        count = GetCount(money, sliverCoinExchange, maxDropCoin, minDropCoin);
    } else {
        count = GetCount(money, copperCoinExchange, maxDropCoin, minDropCoin);
    }
    if (isMaxCount) count = 2 * maxDropCoin;
    // A positive forceCount also overrides the doubled maximum; the look chosen above stays.
    if (forceCount > 0) count = forceCount;
    DropCoin(money, count, look, position);
}

void ItemManager::DropCoin(BFN money, int count, CoinAnimation coinType, engine::Vec3 position) {
    if (!coinPrefab) return;
    money = Service::PlayerService::GetRealMoney(money);
    // Keeps each coin worth at least one unit: 7 over 20 coins becomes 7 coins. For 0.4 the count
    // becomes 0, which Split raises to one coin of 0.4.
    if (money < BFN(count)) {
        BFN whole = money;
        whole.Floor();
        count = static_cast<int>(whole);
    }
    Split(money, count, true, [&](BFN piece) {
        engine::GameObject* coin = PoolManager::Release(*coinPrefab, position, 0);
        if (auto* item = coin->GetComponent<Item::CoinItem>())
            item->Begin(coinType, piece, GroundPosition(), TargetTransform(), DropTime(), flyTime);
    });
}

void ItemManager::DropExp(BFN exp, engine::Vec3 position) {
    if (expPrefab.empty()) return;
    Split(exp, GetCount(exp, expExchange, maxDropExp, minDropExp), false, [&](BFN piece) {
        // Each orb draws its own prefab, then its drop time, so a fixed generator must supply the
        // numbers in that order.
        const engine::Template* prefab = expPrefab[GameFormula::Random().Index(expPrefab.size())];
        engine::GameObject* orb = PoolManager::Release(*prefab, position, 0);
        if (auto* item = orb->GetComponent<Item::DropItem>())
            item->Begin(piece, GroundPosition(), TargetTransform(), DropTime(), flyTime);
    });
}

void ItemManager::DropSoul(BFN soul, engine::Vec3 position) {
    if (!soulPrefab) return;
    // The minimum count can exceed the amount: 2 soul over 5 pieces leaves no whole unit per
    // piece, so Split starts one piece of 2.
    Split(soul, GetCount(soul, soulExchange, maxDropSoul, minDropSoul), false, [&](BFN piece) {
        engine::GameObject* copy = PoolManager::Release(*soulPrefab, position, 0);
        if (auto* item = copy->GetComponent<Item::DropItem>())
            item->Begin(piece, GroundPosition(), TargetTransform(), DropTime(), flyTime);
    });
}

void ItemManager::StartSingle(const engine::Template* prefab, int count, engine::Vec3 position) {
    if (!prefab || count <= 0) return;
    // The whole count rides on one object: 5 diamonds are one pickup worth 5.
    engine::GameObject* copy = PoolManager::Release(*prefab, position, 0);
    if (auto* item = copy->GetComponent<Item::DropItem>())
        item->Begin(BFN(count), GroundPosition(), TargetTransform(), DropTime(), flyTime);
}

void ItemManager::DropRuneFragments(int count, engine::Vec3 position) {
    StartSingle(runeFragmentsPrefab, count, position);
}

void ItemManager::DropOriginalRunes(int count, engine::Vec3 position) {
    StartSingle(originalRunesPrefab, count, position);
}

void ItemManager::DropDiamond(int count, engine::Vec3 position) {
    StartSingle(diamondPrefab, count, position);
}

}  // namespace SystemModule
