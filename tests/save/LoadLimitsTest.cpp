// Saves with every counter at its type's limits: each loads, with its derived stats and offline income, or
// is refused with an error; none makes the load undefined (the sanitizer build stops on that) or slow (the
// test's time-out). bench_save reports the load time of such a save.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Service/PlayerService.h"
#include "Service/SaveService.h"
#include "SystemModule/SaveManager.h"

namespace {

using Json = nlohmann::ordered_json;

// Members holding an enum or a table key, not a counter: a value out of their range is another fault.
const std::set<std::string> kNotCounters = {"p", "q", "k", "t", "a", "i", "type", "currentHero", "nextHero"};

// Every whole number of a new game's save set to `value`, the artifact levels to `artifactLevel`;
// big numbers ({"c","e"}) are left as they are.
void SetCounters(Json& j, std::int64_t value, const std::string& key = "") {
    if (j.is_object()) {
        if (j.size() == 2 && j.contains("c") && j.contains("e")) return;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kNotCounters.contains(it.key())) SetCounters(it.value(), value, it.key());
    } else if (j.is_array()) {
        for (auto& e : j)
            SetCounters(e, value, key);
    } else if (j.is_number_integer()) {
        j = value;
    }
}

Json NewGameSave() {
    Data::PlayerData p = Data::DataUtil::InitPlayerData(1.7e9);
    for (const auto& artifact : Cfg::ConfigTable::ArtifactDict().Values())
        p.ArtifactData[artifact.Id] = 1;
    return p;
}

// Reads and loads the save as the game does; false when it was refused.
bool Load(const Json& save) {
    Data::PlayerData record;
    try {
        record = save.get<Data::PlayerData>();
    } catch (const std::exception&) {
        return false;
    }
    SystemModule::SaveManager::LoadDataSet(1.7e9 + 28800, std::move(record));
    auto& player = Data::GameData::Player();
    Service::SaveService::DataHandle(player);
    Service::PlayerService::CalcAll(player);
    BFN kills;
    Data::GameData::LoadData->OfflineMoney = player.GetOfflineMoney(28800, kills);
    return true;
}

class LoadLimitsTest : public ::testing::Test {
protected:
    void TearDown() override { Data::GameData::Reset(); }
};

TEST_F(LoadLimitsTest, CountersAtTheir32BitLimitsLoadOrAreRefused) {
    constexpr std::int64_t kLimits[] = {std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min(), 0, -1};
    for (std::int64_t limit : kLimits) {
        Json save = NewGameSave();
        SetCounters(save, limit);
        for (auto& [id, level] : save["artifactData"].items())
            level = 1;  // the artifact levels have a test of their own
        SCOPED_TRACE(limit);
        EXPECT_TRUE(Load(save));
    }
}

// Artifact levels a save can hold. The level-up cost sums n (n + 1) / 2 for some artifacts, which
// overflowed at four thousand million.
TEST_F(LoadLimitsTest, ArtifactLevelsAtTheLimitsOfTheirSum) {
    for (std::int64_t level : {std::int64_t{4'000'000'000}, std::int64_t{-4'000'000'000},
                               std::numeric_limits<std::int64_t>::min()}) {
        Json save = NewGameSave();
        for (const auto& artifact : Cfg::ConfigTable::ArtifactDict().Values())
            if (artifact.PriceBase == 0) save["artifactData"][std::to_string(artifact.Id)] = level;
        SCOPED_TRACE(level);
        Load(save);
    }
}

// A level of 9e18 never finished loading while big-number powers were taken in chunks of 100.
TEST_F(LoadLimitsTest, ArtifactLevelsAtTheirLargestValue) {
    Json save = NewGameSave();
    for (auto& [id, level] : save["artifactData"].items())
        level = std::numeric_limits<std::int64_t>::max();
    Load(save);
}

}  // namespace
