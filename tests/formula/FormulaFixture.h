/*
 * Gives formula tests a known set of configuration tables without any files on disk. Before each
 * test SetUp calls Use, which serialises plain structs into table bytes and hands them to
 * ConfigTable::Load; a test may call Use again with its own rows. The tables, the game data and
 * the random source are shared by the whole program, so TearDown clears them for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Cfg/CfgByteWriter.h"
#include "Cfg/ConfigTable.h"
#include "Cfg/Global.h"
#include "Data/GameData.h"
#include "SystemModule/GameMethods/GameFormula.h"

namespace formulatest {

// One row of the quality table: the starting weight, the cap it may grow to, and the share of the
// advancement bonus added to it. With a bonus of 0.01, Rare goes from 0.05 to 0.05 + 0.01 x 0.5 =
// 0.055.
struct Quality {
    Cfg::Equips::EquipQuality quality;
    float probability, maxProbability, addPercent;
};

// fixedGrow keeps the value the same at any number of advancements; otherwise it grows with them.
struct AffixValue {
    Cfg::Players::PlayerAffix affix;
    float value;
    bool fixedGrow;
};

// The constants the formulas' documented examples assume: every area up to a million is plain
// unless a test picks intervals of its own.
inline Cfg::Global PlainGlobal() {
    Cfg::Global g;
    g.EliteAreaInterval = 1000003;
    g.BossAreaInterval = 1000033;
    g.EliteEnemyHpMultiple = 3;
    g.BossEnemyHpMultiple = 6;
    g.MinDropSoulArea = 80;
    // Beyond level 300 every 300th level multiplies damage by 10 until the maximum: 600 and 900
    // count, 1200 does not.
    g.EquipMultipleMaxLv = 1000;
    g.EquipLoopMultipleMinLv = 300;
    g.EquipLoopLvInterval = 300;
    g.EquipLoopLvMultiple = 10;
    g.RunesMultiple = 0.1f;
    // Counts and divisors the tables reader requires in range, unused by the formulas tested here.
    g.PendingEnhanceCount = g.GeneralAreaEnemyCount = g.EliteAreaEnemyCount = g.BossAreaEnemyCount = 1;
    g.AddTalentPointInterval = g.AddSkillPointInterval = g.AddEnemyInterval = g.DropRunesIntervalArea = 1000003;
    return g;
}

// Loads a hand-made set of tables into ConfigTable: the given constants, qualities and affix values,
// the other tables empty. Everything is reset afterwards.
class FormulaTest : public testing::Test {
protected:
    void SetUp() override { Use(PlainGlobal()); }

    void TearDown() override {
        Cfg::ConfigTable::Reset();
        Data::GameData::Reset();
        GameFormula::Random().Set({});
    }

    void Use(const Cfg::Global& global, const std::vector<Quality>& qualities = DefaultQualities(),
             const std::vector<AffixValue>& affixes = {}) {
        std::map<std::string, std::vector<std::uint8_t>> files;
        // Gives every table name an entry of size zero first, so that the loader's lookup
        // succeeds; the three tables with content are then overwritten.
        for (const char* name : Cfg::Tables::FileNames)
            files[name] = {0x00};
        files["tbglobal"] = GlobalBytes(global);

        Cfg::CfgByteWriter q;
        q.WriteSize(static_cast<std::int32_t>(qualities.size()));
        for (const auto& row : qualities) {
            // The bytes carry no field names, so the order and type of these writes must match
            // what the reader expects. One value too few would shift every row after it.
            q.WriteInt(static_cast<std::int32_t>(row.quality));
            q.WriteFloat(row.probability);
            q.WriteFloat(row.maxProbability);
            q.WriteFloat(row.addPercent);
            q.WriteFloat(1.0f);
        }
        files["equips_tbequipquality"] = std::move(q).TakeBytes();

        Cfg::CfgByteWriter a;
        a.WriteSize(static_cast<std::int32_t>(affixes.size()));
        for (const auto& row : affixes) {
            a.WriteInt(static_cast<std::int32_t>(row.affix));
            a.WriteFloat(row.value);
            a.WriteBool(row.fixedGrow);
            a.WriteBool(true);
        }
        files["equips_tbequipaffixvalue"] = std::move(a).TakeBytes();

        // The loader lambda holds its own copy of files and so does not depend on this local. A
        // name without an entry throws std::out_of_range.
        Cfg::ConfigTable::Load(
            [files](const std::string& name) { return Cfg::CfgByteReader(files.at(name)); });
    }

    // A loaded game whose furthest area is maxArea.
    static void ReachedArea(int maxArea) {
        Data::GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
        Data::GameData::Record().MaxAreaNumber = maxArea;
    }

    // Every roll returns value until the source is set again or TearDown clears it.
    static void FixRandom(float value) {
        GameFormula::Random().Set([value] { return value; });
    }

    static std::vector<Quality> DefaultQualities() {
        using Cfg::Equips::EquipQuality;
        // The weights add up to 1 before any advancement, and the row order is the order of the
        // bands a roll is matched against.
        return {{EquipQuality::General, 0.8f, 0.8f, 0.0f},
                {EquipQuality::Excellent, 0.15f, 0.3f, 1.0f},
                {EquipQuality::Rare, 0.05f, 0.1f, 0.5f}};
    }

private:
    static std::vector<std::uint8_t> GlobalBytes(const Cfg::Global& g) {
        Cfg::CfgByteWriter w;
        w.WriteSize(1);
        // Picks the writer by the field's own type; whatever is neither float nor double is
        // written as an int.
        auto put = [&w](auto value) {
            using T = decltype(value);
            if constexpr (std::is_same_v<T, float>)
                w.WriteFloat(value);
            else if constexpr (std::is_same_v<T, double>)
                w.WriteDouble(value);
            else
                w.WriteInt(value);
        };
#define FORMULA_FIXTURE_FIELD(type, name) put(g.name);
        // Expands to one put per listed field in list order, so a field added to the list is
        // written without a change here.
        TOLVANE_GLOBAL_FIELDS(FORMULA_FIXTURE_FIELD)
#undef FORMULA_FIXTURE_FIELD
        return std::move(w).TakeBytes();
    }
};

// Compares the ratio with 1, so the tolerance is relative. expected must not be 0, and actual must
// fit a double.
inline void ExpectNear(const BFN& actual, double expected, double relative = 1e-12) {
    EXPECT_NEAR(static_cast<double>(actual) / expected, 1.0, relative) << actual << " vs " << expected;
}

}  // namespace formulatest
