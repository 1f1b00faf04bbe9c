/*
 * Declares the event bus that lets game systems signal each other without holding references. One
 * macro list drives both the static fields and the Clear calls in Reset, so a new event is a
 * single added line. Listeners call Add on a field and Remove with an equal callback; whoever
 * raises it calls Invoke, which runs the handlers in the order they were added and returns when
 * the last one is done. Since the fields are static, a handler stays listed until it is removed or
 * Reset runs, even if its owner is gone and it is merely skipped.
 */
#pragma once

#include <functional>

#include "Core/EventSystem/GameEvent.h"
#include "Data/Model/BuffData.h"
#include "Misc/BFN.h"
#include "engine/core/Math.h"

// Every event of the game in declaration order: payload types (none, or one or two) and name.
// "Change" events tell displays to redraw; "Increase" and "Reduce" carry the amount.
#define TOLVANE_EVENTS(X)                       \
    X(OnCloudSaveSuccess, )                     \
    X(OnDamageCalc, )                           \
    X(OnPlayerAffixCalc, )                      \
    X(OnMaxEnergyCalc, )                        \
    X(OnLevelUp, )                              \
    X(OnExpChange, )                            \
    X(OnEnergyChange, )                         \
    X(OnEnergyRecover, )                        \
    X(OnMoneyChange, )                          \
    X(OnMoneyIncrease, BFN)                     \
    X(OnMoneyReduce, BFN)                       \
    X(OnDiamondChange, )                        \
    X(OnDiamondIncrease, int)                   \
    X(OnDiamondReduce, int)                     \
    X(OnSoulStorageChange, )                    \
    X(OnSoulStorageIncrease, BFN)               \
    X(OnSoulStorageReduce, BFN)                 \
    X(OnSoulChange, )                           \
    X(OnSoulIncrease, BFN)                      \
    X(OnSoulReduce, BFN)                        \
    X(OnSkillPointChange, )                     \
    X(OnSkillPointIncrease, int)                \
    X(OnSkillPointReduce, int)                  \
    X(OnRuneFragmentsChange, )                  \
    X(OnRuneFragmentsIncrease, int)             \
    X(OnRuneFragmentsReduce, int)               \
    X(OnOriginalRunesChange, )                  \
    X(OnOriginalRunesIncrease, int)             \
    X(OnOriginalRunesReduce, int)               \
    X(OnWaitSwitchEnvironment, )                \
    X(OnReincarnationStart, )                   \
    X(OnReincarnationAfter, )                   \
    X(OnTapAttack, )                            \
    X(OnCriticalAttack, )                       \
    X(OnBubbleTap, )                            \
    X(OnBubbleBroken, )                         \
    X(OnTakeMoney, BFN)                         \
    X(OnTakeSoulStorage, BFN)                   \
    X(OnTakeRuneFragments, int)                 \
    X(OnTakeOriginalRunes, int)                 \
    X(OnTakeDiamond, int)                       \
    X(OnSkillLvUp, )                            \
    X(OnKillEnemy, )                            \
    X(OnKillElite, )                            \
    X(OnKillBoss, )                             \
    X(OnKillChest, )                            \
    X(OnChangeArea, )                           \
    X(OnUseSkill, )                             \
    X(OnBuffStart, )                            \
    X(OnBuffEnd, )                              \
    X(OnBuyBuff, Data::Model::BuffData)         \
    X(OnLvUpEquip, int)                         \
    X(OnLvUpEquipSuccess, )                     \
    X(OnEnhanceEquipSuccess, )                  \
    X(OnBuyHeroSuccess, )                       \
    X(OnLvUpHeroSuccess, )                      \
    X(OnSummonArtifactSuccess, )                \
    X(OnRecycleArtifactSuccess, )               \
    X(OnLvUpArtifact, int)                      \
    X(OnLvUpArtifactSuccess, )                  \
    X(OnIdentifyRuneSuccess, )                  \
    X(OnTransferRuneSuccess, )                  \
    X(OnMoveStart, bool, std::function<void()>) \
    X(OnMoving, engine::Vec2)                   \
    X(OnMoveStop, )                             \
    X(OnEnterTileMapBound, )                    \
    X(OnDailyRefresh, )                         \
    X(OnSPAttack, )                             \
    X(OnSPAttackEnd, )

namespace Core::EventSystem {

// The game's global event bus. Events are raised synchronously on the main thread; the handler lists
// live for the whole run and survive scene loads.
class Events {
public:
// Whatever follows the name becomes the template arguments: X(OnLevelUp, ) gives GameEvent<>,
// X(OnMoneyIncrease, BFN) gives GameEvent<BFN>, and OnMoveStart gets bool and
// std::function<void()>. A method passed to Add must be non-const and take exactly those types, so
// OnMoneyIncrease accepts void(BFN) but not void(const BFN&). Being inline, each field is one
// object shared by all source files that include this header.
#define TOLVANE_EVENT_FIELD(name, ...) static inline GameEvent<__VA_ARGS__> name;
    // The list expands here, inside Core::EventSystem, so its payload type names must resolve from
    // this scope.
    TOLVANE_EVENTS(TOLVANE_EVENT_FIELD)
#undef TOLVANE_EVENT_FIELD

    // Drops every handler, so each test starts from a quiet bus.
    static void Reset();
};

}  // namespace Core::EventSystem
