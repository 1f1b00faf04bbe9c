#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Equips/EquipQuality.h"
#include "Data/Model/AffixModel.h"
#include "Data/Model/RecordJson.h"
#include "Misc/BFN.h"

namespace Data::Model {

// One equipment piece: equipped, or an advancement candidate.
struct EquipData {
    Cfg::Equips::EquipPart Part{};
    Cfg::Equips::EquipQuality Quality = Cfg::Equips::EquipQuality::General;
    std::int32_t Level = 0;
    BFN BaseDamage;
    BFN Damage;
    BFN BasePrice;
    std::int32_t Enhancement = 0;
    std::vector<AffixModel> Affixes;

    // The purchase quote, written by the panels just before a purchase; never saved.
    BFN LvUpMoney;
    BFN LvUpDamage;
    BFN LvUpBaseDamageMultiple;
    BFN BuyPrice;
    // The level and the number of levels the level-up quote was written for (0: no quote).
    std::int32_t LvUpQuoteLevel = 0;
    std::int32_t LvUpQuoteCount = 0;

    // The display name, made on first read by the naming rule the equipment code installs and kept;
    // an absent result is made again next time.
    using NameRule = std::function<std::optional<std::string>(const EquipData&)>;
    static inline NameRule NameGenerator;

    const std::optional<std::string>& Name() const {
        if (!name_ && NameGenerator) name_ = NameGenerator(*this);
        return name_;
    }

private:
    mutable std::optional<std::string> name_;
};

// The save form, key by key.
template <RecordOf<EquipData> Self, class Field>
void SaveFields(Self& e, Field&& field) {
    field("p", e.Part);
    field("q", e.Quality);
    field("l", e.Level);
    field("bd", e.BaseDamage);
    field("d", e.Damage);
    field("bp", e.BasePrice);
    field("e", e.Enhancement);
    field("a", e.Affixes);
}

template <class J>
void to_json(J& j, const EquipData& e) {
    RecordJson::WriteFields(j, e);
}

template <class J>
void from_json(const J& j, EquipData& e) {
    RecordJson::ReadFields(j, e);
}

}  // namespace Data::Model
