#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Cfg/CfgByteReader.h"

// The global constants in file order: one place for the record, its table and the table tool.
#define TOLVANE_GLOBAL_FIELDS(X)                 \
    X(std::int32_t, InitMaxEnergy)               \
    X(std::int32_t, InitCurrentEnergy)           \
    X(std::int32_t, LevelUpAddMaxEnergy)         \
    X(std::int32_t, AutoAttackRecoverEnergy)     \
    X(std::int32_t, GeneralAreaRecoverEnergy)    \
    X(std::int32_t, EliteAreaRecoverEnergy)      \
    X(std::int32_t, BossAreaRecoverEnergy)       \
    X(float, TapAttackSpeed)                     \
    X(float, BaseMoveSpeed)                      \
    X(float, TapMoveSpeed)                       \
    X(std::int32_t, AddTalentPointInterval)      \
    X(std::int32_t, AddSkillPointInterval)       \
    X(float, ClickableMoneyMultiplier)           \
    X(float, ClickableEnergyRecoverPercent)      \
    X(std::int32_t, InitEquipDamage)             \
    X(std::int32_t, PendingEnhanceCount)         \
    X(std::int32_t, EquipLoopMultipleMinLv)      \
    X(std::int32_t, EquipLoopLvInterval)         \
    X(std::int32_t, EquipLoopLvMultiple)         \
    X(std::int32_t, EquipMultipleMaxLv)          \
    X(float, EliteTime)                          \
    X(float, BossTime)                           \
    X(std::int32_t, AddEnemyInterval)            \
    X(std::int32_t, GeneralAreaEnemyCount)       \
    X(std::int32_t, EliteAreaEnemyCount)         \
    X(std::int32_t, BossAreaEnemyCount)          \
    X(std::int32_t, EliteAreaInterval)           \
    X(std::int32_t, BossAreaInterval)            \
    X(std::int32_t, EliteEnemyHpMultiple)        \
    X(std::int32_t, BossEnemyHpMultiple)         \
    X(std::int32_t, BossFirstDropDiamond)        \
    X(std::int32_t, SwitchEnvironmentAreaNumber) \
    X(std::int32_t, MinDropSoulArea)             \
    X(float, SoulDamageMultiplier)               \
    X(std::int32_t, MinDropRunesArea)            \
    X(std::int32_t, DropRunesIntervalArea)       \
    X(float, RunesMultiple)                      \
    X(std::int32_t, CraftingRuneFragmentsCount)  \
    X(std::int32_t, TransferRunesCost)           \
    X(std::int32_t, DailyRefreshHour)            \
    X(double, MaxOfflineTime)

namespace Cfg {

// The one row of global balance constants ("tbglobal"). Read through ConfigTable::Global().
struct Global {
#define TOLVANE_GLOBAL_MEMBER(type, name) type name{};
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_MEMBER)
#undef TOLVANE_GLOBAL_MEMBER

    Global() = default;
    explicit Global(CfgByteReader& buf);

    std::string ToString() const;

    // The first constant the game loops over or divides by that lies outside what it can use, named
    // with its range; nothing when all are usable. The reader refuses such a row.
    std::optional<std::string> RangeProblem() const;
};

}  // namespace Cfg
