// Full derived-stat recompute of a late-game player: eight pieces with affixes and runes, every
// artifact and hero owned, active buffs and souls. Target: under 20 us per recompute.
#include <benchmark/benchmark.h>

#include <memory>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Service/PlayerService.h"

namespace {

using Cfg::Players::PlayerAffix;

// Replaces the whole global record before filling it, so the second benchmark doesn't inherit
// buffs or levels from the first.
void LoadRichPlayer() {
    Data::GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
    Data::PlayerData& p = Data::GameData::Player();
    p.Level = 250;
    p.Soul = BFN(3.5, 12);
    // Visits just the parts that InitData has put in the dictionary. No piece is created here, and
    // the part key is reused for the rune count.
    for (auto& [part, piece] : p.EquipDict) {
        piece.Damage = BFN(4.2, 30);
        piece.Affixes = {{PlayerAffix::DamageMultiplier, 1.5f}, {PlayerAffix::TapDamageMultiplier, 0.8f}};
        p.PartRunes[part] = 12;
    }
    for (const auto& [id, artifact] : Cfg::ConfigTable::ArtifactDict())
        p.ArtifactData[id] = 120;
    for (const auto& hero : Cfg::ConfigTable::Heroes())
        p.HeroData[hero.Key] = 30;
    for (const auto& skill : p.SkillList) {
        // Other skill types are skipped, so only AffixBuff skills add a buff for the recompute to
        // take in.
        if (skill.SkillType != Enums::SkillType::AffixBuff) continue;
        p.AddBuff(Data::Model::BuffData::FromSkillData(skill));
    }
}

void BM_PlayerServiceCalcAll(benchmark::State& state) {
    LoadRichPlayer();
    for (auto _ : state) {
        Service::PlayerService::CalcAll();
        // Reading the result here keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(Data::GameData::Player().Damage);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerServiceCalcAll);

void BM_PlayerServiceCalcDamage(benchmark::State& state) {
    LoadRichPlayer();
    // One full recompute outside the timed loop fills the derived stats, so the loop measures the
    // damage step alone on a settled player.
    Service::PlayerService::CalcAll();
    for (auto _ : state) {
        Service::PlayerService::CalcDamage();
        benchmark::DoNotOptimize(Data::GameData::Player().Damage);
    }
}
BENCHMARK(BM_PlayerServiceCalcDamage);

}  // namespace

BENCHMARK_MAIN();
