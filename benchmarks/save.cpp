/*
 * Times the player save in both directions on a synthetic late-game record, and then a complete
 * load with extreme values. LateGame builds the record and DataToString turns it into the stored
 * string. DataFromString and ParseRecord turn that string back into a record. The encode benchmark
 * builds its player before the timed loop, and the two loading benchmarks prepare their stored
 * string there, so the loops hold just the work being measured. The last benchmark also installs
 * the decoded record as the global game data and computes on it.
 */
#include <benchmark/benchmark.h>

#include <limits>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Data/PlayerData.h"
#include "Service/PlayerService.h"
#include "Service/SaveService.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/SaveSystem.h"

// Encode and decode of the player save of a late game: every artifact, eight pieces with affixes,
// every quest and shop record. Reported as the time per direction and the stored size in bytes.
namespace {

using SystemModule::SaveSystem;

Data::PlayerData LateGame() {
    Data::PlayerData p = Data::DataUtil::InitPlayerData(1.7e9);
    p.Money = BFN(4.2, 180);
    p.Soul = BFN(7.7, 96);
    p.Diamond = 123456;
    p.Level = 480;
    // Runs on across the pieces instead of restarting, so they get different affixes: the first
    // piece takes indexes 0 to 5, the next 6 to 11, wrapping at the table's size.
    int affix = 0;
    const auto& affixes = Cfg::ConfigTable::EquipAffixValue().Values();
    for (auto& [part, piece] : p.EquipDict) {
        piece.Level = 2500;
        piece.Enhancement = 40;
        piece.Damage = BFN(3.3, 150);
        piece.Affixes.clear();
        // The check for an empty table also guards the modulo below against division by zero.
        // Values rise from 0.125 to 0.75 over the six slots.
        for (int i = 0; i < 6 && !affixes.empty(); ++i, ++affix)
            piece.Affixes.emplace_back(affixes[affix % affixes.size()].Affix, 0.125f * (i + 1));
    }
    std::int64_t level = 1;
    for (const auto& artifact : Cfg::ConfigTable::ArtifactDict().Values())
        p.ArtifactData[artifact.Id] = level += 37;
    for (const auto& quest : Cfg::ConfigTable::QuestTable().Values()) {
        auto& record = p.QuestData[quest.Id];
        record.ID = quest.Id;
        record.Progress = BFN(9.9, 12);
        // Even ids are complete and odd ones are not, so the save holds both states.
        record.IsComplete = quest.Id % 2 == 0;
        record.EndTime = 1.7e9 + 86400;
    }
    for (const auto& goods : Cfg::ConfigTable::GoodsTable().Values()) {
        auto& record = p.ShoppingData[goods.Id];
        record.ID = goods.Id;
        record.Count = 3;
        record.EndTime = 1.7e9 + 86400;
    }
    return p;
}

void Setup() {
    Data::GameData::PlayerId = "benchmark-player";
}

void BM_SaveEncode(benchmark::State& state) {
    Setup();
    const Data::PlayerData player = LateGame();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string stored = SaveSystem::DataToString(player, true);
        bytes = stored.size();
        benchmark::DoNotOptimize(stored);
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveDecode(benchmark::State& state) {
    Setup();
    // Encoded once outside the loop; each pass decodes the same string.
    const std::string stored = SaveSystem::DataToString(LateGame(), true);
    for (auto _ : state) {
        auto player = SaveSystem::ParseRecord<Data::PlayerData>(
            SaveSystem::DataFromString(stored, true, &SystemModule::SaveManager::PlayerSaveHook));
        benchmark::DoNotOptimize(player);
    }
    state.counters["stored_bytes"] = static_cast<double>(stored.size());
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Loading a save with every counter at its 32-bit largest value (artifact levels at 1e9): decode, the load
// fix-ups, the derived stats and the offline income, as the game's load does them. Target: under 5 ms.
void BM_LoadAtTheLimits(benchmark::State& state) {
    Setup();
    // Starts from LateGame so that the affixes, quests and shop records stay in the save, and
    // raises just the numbers.
    Data::PlayerData p = LateGame();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    p.Diamond = p.Level = p.TalentPoint = p.SkillPoint = p.RuneFragments = p.OriginalRunes = kMax;
    p.MaxEnergy = p.CurrentEnergy = kMax;
    p.Area.Number = p.Area.Count = p.Area.MaxCount = kMax;
    for (auto& [part, runes] : p.PartRunes)
        runes = kMax;
    for (auto& [part, piece] : p.EquipDict)
        piece.Level = piece.Enhancement = kMax;
    // Reaches the artifacts LateGame has filled in. Their levels stop at 1e9, below kMax.
    for (auto& [id, level] : p.ArtifactData)
        level = 1'000'000'000;
    const std::string stored = SaveSystem::DataToString(p, true);
    for (auto _ : state) {
        auto record = SaveSystem::ParseRecord<Data::PlayerData>(
            SaveSystem::DataFromString(stored, true, &SystemModule::SaveManager::PlayerSaveHook));
        // The record is moved into the game data, which is why each pass has to decode a new one.
        // The time passed is 28800 seconds, or eight hours, after the one LateGame was built with,
        // matching the offline span below.
        SystemModule::SaveManager::LoadDataSet(1.7e9 + 28800, std::move(*record));
        auto& player = Data::GameData::Player();
        Service::SaveService::DataHandle(player);
        Service::PlayerService::CalcAll(player);
        BFN kills;
        benchmark::DoNotOptimize(player.GetOfflineMoney(28800, kills));
    }
}
// A fixed count of three passes replaces the library's own search for an iteration count.
BENCHMARK(BM_LoadAtTheLimits)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
