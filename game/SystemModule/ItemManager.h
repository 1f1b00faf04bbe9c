#pragma once

#include <vector>

#include "Core/Base/Singleton.h"
#include "Enums/CoinAnimation.h"
#include "Misc/BFN.h"
#include "engine/scene/Object.h"
#include "engine/scene/Template.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace SystemModule {

// Turns rewards into pickups: money, experience and souls split into a few pooled pieces (money in three
// coin looks), runes and diamonds one pickup each, all flying to the hero's collect point.
class ItemManager : public Core::Base::Singleton<ItemManager> {
public:
    float minDropTime = 0.4f, maxDropTime = 0.8f;
    float flyTime = 0.3f;
    engine::GameObject* grandTransform = nullptr;
    const engine::Template* coinPrefab = nullptr;
    int maxDropCoin = 5, minDropCoin = 1;
    int copperCoinExchange = 1000, sliverCoinExchange = 1000000, goldCoinExchange = 100000000;
    const engine::Template* soulPrefab = nullptr;
    int maxDropSoul = 5, minDropSoul = 1, soulExchange = 10;
    std::vector<const engine::Template*> expPrefab;
    int maxDropExp = 3, minDropExp = 1, expExchange = 2;
    const engine::Template* runeFragmentsPrefab = nullptr;
    const engine::Template* originalRunesPrefab = nullptr;
    const engine::Template* diamondPrefab = nullptr;

    void Init(engine::GameObject* collectTarget) { targetTransform = collectTarget; }
    engine::GameObject* TargetTransform() const { return targetTransform.Get(); }

    void DropCoin(BFN money, engine::Vec3 position, bool isMaxCount, int forceCount);
    void DropCoin(BFN money, int count, Enums::CoinAnimation coinType, engine::Vec3 position);
    void DropExp(BFN exp, engine::Vec3 position);
    void DropSoul(BFN soul, engine::Vec3 position);
    void DropRuneFragments(int count, engine::Vec3 position);
    void DropOriginalRunes(int count, engine::Vec3 position);
    void DropDiamond(int count, engine::Vec3 position);
    static int GetCount(BFN value, int exchange, int maxCount, int minCount);

private:
    // Pieces of at most `count` + 1 pickups of the same value but the last; never a piece of 0.
    template <class Start>
    void Split(BFN value, int count, bool foldRemainder, Start start);
    void StartSingle(const engine::Template* prefab, int count, engine::Vec3 position);
    float DropTime() const;
    engine::Vec3 GroundPosition() const;

    engine::Ref<engine::GameObject> targetTransform;
};

}  // namespace SystemModule
