// The purchases and texts of the economy on a late-game player: a quote for 1000 levels of a piece at
// level 10^6, a summon, a rune transfer and every description and caption builder. Target: each
// under 20 us.
#include <benchmark/benchmark.h>

#include <memory>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Player/EquipmentMethod.h"
#include "Player/PlayerManager.h"
#include "Service/ArtifactService.h"
#include "Service/PlayerService.h"
#include "Service/PurchaseSave.h"
#include "Service/RuneService.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "engine/scene/GameObject.h"

namespace {

using Cfg::Equips::EquipPart;
using Cfg::Players::PlayerAffix;
using Data::GameData;

// Google Benchmark may call a benchmark body several times while it settles on an iteration count,
// so every call here replaces the whole player with a fresh one and no run inherits what an
// earlier one spent or moved. References into the player data must therefore be taken after this
// call, as the benchmarks below do.
void LoadRichPlayer() {
    // The manager object and the hook outlive a reload of the player, so they are set up on the
    // first call only; repeating this would add another PlayerManager to the scene each time.
    static bool ledger = false;
    if (!ledger) {
        engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        // An empty hook keeps whatever a purchase save would otherwise trigger out of the timings.
        Service::PurchaseSave::hook = [] {};
        ledger = true;
    }
    GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    Data::PlayerData& p = GameData::Player();
    p.Level = 250;
    p.Soul = BFN(3.5, 12);
    p.Diamond = 2000000000;
    for (auto& [part, piece] : p.EquipDict) {
        piece.Level = 1000000;
        piece.Damage = BFN(4.2, 30);
        piece.Affixes = {{PlayerAffix::DamageMultiplier, 1.5f}, {PlayerAffix::EquipLvUpMoney, 0.1f}};
        // Indexing creates a missing entry, so each part that has a piece ends up with exactly
        // 1000 runes.
        p.PartRunes[part] = 1000;
    }
    // Comes last so that it works from the level, pieces and runes set above rather than from the
    // starting data.
    Service::PlayerService::CalcAll();
}

void BM_QuoteThousandLevelsAtAMillion(benchmark::State& state) {
    LoadRichPlayer();
    auto& piece = GameData::Player().EquipDict.at(EquipPart::Ring);
    for (auto _ : state) {
        Player::EquipmentMethod::QuoteLevelUp(piece, 1000);
        // The quote is left on the piece instead of being returned, so this field is what has to
        // be kept alive.
        benchmark::DoNotOptimize(piece.LvUpMoney);
    }
}
BENCHMARK(BM_QuoteThousandLevelsAtAMillion);

void BM_Summon(benchmark::State& state) {
    LoadRichPlayer();
    auto& owned = GameData::Player().ArtifactData;
    for (const auto& row : Cfg::ConfigTable::ArtifactDict().Values())
        if (row.Id > 1) owned[row.Id] = 50;  // one left to draw
    for (auto _ : state) {
        auto result = Service::ArtifactService::Summon();
        benchmark::DoNotOptimize(result);
        // Gives the drawn artifact back, so the next iteration again has one left to draw;
        // otherwise the second summon would find the pool empty. The erase is inside the timed
        // loop and counts towards the result.
        owned.erase(result.Result->Id);
    }
}
BENCHMARK(BM_Summon);

void BM_RuneTransfer(benchmark::State& state) {
    LoadRichPlayer();
    auto& runes = GameData::Player().PartRunes;
    const EquipPart targets[] = {EquipPart::Weapon, EquipPart::Helmet};
    int i = 0;
    for (auto _ : state) {
        // Back and forth, so the runes never run out.
        auto result = Service::RuneService::TransferInPartRunes(targets[i++ & 1], 20);
        benchmark::DoNotOptimize(result);
    }
    benchmark::DoNotOptimize(runes);
}
BENCHMARK(BM_RuneTransfer);

// Shared loop of the text benchmarks. The player is loaded before timing starts, but everything
// inside the builder is timed, including its lookups of pieces, skills and table rows, as well as
// freeing the string at the end of each pass.
template <class Build>
void Text(benchmark::State& state, Build build) {
    LoadRichPlayer();
    for (auto _ : state) {
        std::string text = build();
        benchmark::DoNotOptimize(text);
    }
}

// Looks the piece up on each call instead of holding a reference, since every run of a benchmark
// loads a new player.
const Data::Model::EquipData& Ring() {
    return GameData::Player().EquipDict.at(EquipPart::Ring);
}

void BM_EquipDescText(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetEquipDescText(Ring(), true, true, true); });
}
void BM_EquipTipText(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetEquipTipText(Ring()); });
}
void BM_AffixDesc(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetAffixDesc(PlayerAffix::CriticalChance, 0.0125f, true); });
}
// LoadRichPlayer adds no skills of its own, so index 1 here and index 2 in BM_SkillBtnText depend
// on the initial data having at least three.
void BM_SkillInfoText(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetSkillInfoText(GameData::Player().SkillList[1]); });
}
void BM_SkillDescText(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetSkillDescText(GameData::Player().SkillList[1]); });
}
void BM_ArtifactDescText(benchmark::State& s) {
    Text(s, [] {
        return DescriptionText::GetArtifactDescText(Cfg::ConfigTable::ArtifactDict().Get(7), 5000, true);
    });
}
void BM_RunesDescText(benchmark::State& s) {
    Text(s, [] { return DescriptionText::GetRunesDescText(EquipPart::Ring, 1000); });
}
void BM_EquipLevelUpBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetEquipLevelUpBtnText(Ring(), 100); });
}
// Needs at least one entry in the enhance list, which LoadRichPlayer does not fill directly.
void BM_EnhanceBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetEnhanceBtnText(GameData::Player().EnhanceEquipList[0]); });
}
void BM_SkillBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetSkillBtnText(GameData::Player().SkillList[2]); });
}
// The quest's progress is looked up by the id of the table's first row, so the two arguments
// belong together whatever that row is.
void BM_QuestBtnText(benchmark::State& s) {
    Text(s, [] {
        const auto& quest = Cfg::ConfigTable::QuestTable().Values()[0];
        return GameBtnText::GetQuestBtnText(quest, GameData::GetQuestDataById(quest.Id));
    });
}
void BM_GoodsBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetGoodsBtnText(Cfg::ConfigTable::GoodsTable().Values()[0], 1); });
}
void BM_ArtifactSummonBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetArtifactSummonBtnText(1500); });
}
void BM_RunesCraftingBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetRunesCraftingBtnText(10); });
}
void BM_RunesIdentifyBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetRunesIdentifyBtnText(10); });
}
void BM_RunesTransferBtnText(benchmark::State& s) {
    Text(s, [] { return GameBtnText::GetRunesTransferBtnText(10, 200); });
}
BENCHMARK(BM_EquipDescText);
BENCHMARK(BM_EquipTipText);
BENCHMARK(BM_AffixDesc);
BENCHMARK(BM_SkillInfoText);
BENCHMARK(BM_SkillDescText);
BENCHMARK(BM_ArtifactDescText);
BENCHMARK(BM_RunesDescText);
BENCHMARK(BM_EquipLevelUpBtnText);
BENCHMARK(BM_EnhanceBtnText);
BENCHMARK(BM_SkillBtnText);
BENCHMARK(BM_QuestBtnText);
BENCHMARK(BM_GoodsBtnText);
BENCHMARK(BM_ArtifactSummonBtnText);
BENCHMARK(BM_RunesCraftingBtnText);
BENCHMARK(BM_RunesIdentifyBtnText);
BENCHMARK(BM_RunesTransferBtnText);

}  // namespace

// Must stay outside the unnamed namespace, because it defines the program's main. The
// registrations above have already run during static initialisation, and since each body loads its
// own player, any one can be run alone through a filter.
BENCHMARK_MAIN();
