/*
 * Reads, checks and prints the row of global constants. The field list macro drives both reading
 * and printing, so a constant added there is picked up by both in the same order. The range check
 * has its own list, which must be extended by hand for a new loop count or divisor.
 */
#include "Cfg/Global.h"

#include <type_traits>

#include "Cfg/RecordText.h"
#include "Cfg/SerializationException.h"

namespace Cfg {

namespace {

// Types other than float and double fall through to ReadInt.
template <class T>
T ReadField(CfgByteReader& buf) {
    if constexpr (std::is_same_v<T, float>)
        return buf.ReadFloat();
    else if constexpr (std::is_same_v<T, double>)
        return buf.ReadDouble();
    else
        return buf.ReadInt();
}

}  // namespace

Global::Global(CfgByteReader& buf) {
#define TOLVANE_GLOBAL_READ(type, name) name = ReadField<type>(buf);
    // Expands to one assignment per field, such as TapAttackSpeed = ReadField<float>(buf), so the
    // list order is the byte order.
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_READ)
#undef TOLVANE_GLOBAL_READ
    if (auto problem = RangeProblem()) throw SerializationException("tbglobal: " + *problem);
}

std::optional<std::string> Global::RangeProblem() const {
    struct Bound {
        const char* name;
        std::int32_t value, min, max;
    };
    // Counts are loop lengths run on every new game or area; intervals are divisors.
    constexpr std::int32_t kMaxCount = 100, kAny = 2147483647;
    // This order decides which problem is reported first: a default-constructed Global gives
    // "PendingEnhanceCount is 0, outside 1..100".
    const Bound bounds[] = {
        {"PendingEnhanceCount", PendingEnhanceCount, 1, kMaxCount},
        {"GeneralAreaEnemyCount", GeneralAreaEnemyCount, 1, kMaxCount},
        {"EliteAreaEnemyCount", EliteAreaEnemyCount, 1, kMaxCount},
        {"BossAreaEnemyCount", BossAreaEnemyCount, 1, kMaxCount},
        {"AddTalentPointInterval", AddTalentPointInterval, 1, kAny},
        {"AddSkillPointInterval", AddSkillPointInterval, 1, kAny},
        {"EquipLoopLvInterval", EquipLoopLvInterval, 1, kAny},
        {"AddEnemyInterval", AddEnemyInterval, 1, kAny},
        {"EliteAreaInterval", EliteAreaInterval, 1, kAny},
        {"BossAreaInterval", BossAreaInterval, 1, kAny},
        {"DropRunesIntervalArea", DropRunesIntervalArea, 1, kAny},
    };
    for (const Bound& b : bounds)
        if (b.value < b.min || b.value > b.max)
            return std::string(b.name) + " is " + std::to_string(b.value) + ", outside " +
                   std::to_string(b.min) + ".." + std::to_string(b.max);
    return std::nullopt;
}

std::string Global::ToString() const {
    RecordText text;
// #name turns the field's identifier into its printed label.
#define TOLVANE_GLOBAL_TEXT(type, name) text.Field(#name, name);
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_TEXT)
#undef TOLVANE_GLOBAL_TEXT
    return text.Done();
}

}  // namespace Cfg
