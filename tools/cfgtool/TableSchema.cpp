/*
 * Builds the layouts that main.cpp compiles one by one, tying each file name in Tables::FileNames
 * to its columns and the kind of value each column holds. The one-row global table takes its
 * columns from the TOLVANE_GLOBAL_FIELDS macro list, while the other tables are spelled out by
 * hand. Enum columns point at static descriptors that turn a source name into its number. The list
 * is made on the first request and then kept, so references to it and the pointers inside it stay
 * valid.
 */
#include "TableSchema.h"

#include <type_traits>

#include "Cfg/Common/Access.h"
#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Equips/EquipQuality.h"
#include "Cfg/Global.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Players/PlayerAffix.h"
#include "Cfg/Quests/QuestRewardType.h"
#include "Cfg/Quests/QuestTargetType.h"
#include "Cfg/Quests/QuestType.h"
#include "Cfg/Shop/BuyMethod.h"
#include "Cfg/Shop/GoodsContent.h"
#include "Cfg/Shop/GoodsType.h"
#include "Cfg/Tables.h"
#include "Cfg/TbGlobal.h"

namespace cfgtool {

namespace {

// Gives every enum type the same plain signature, so the address of an instantiation fits
// EnumSchema::fromName. An unknown name comes back as nullopt, never as a number.
template <class E>
std::optional<std::int32_t> FromName(std::string_view name) {
    if (const auto v = Cfg::EnumFromName<E>(name)) return static_cast<std::int32_t>(*v);
    return std::nullopt;
}

// One static schema exists per enum type, so the pointer outlives any FieldSchema holding it. The
// name counts only on the first call for a type, and it is kept as a view, so it must point at
// lasting text such as the literals in Build.
template <class E>
const EnumSchema* Enum(std::string_view typeName) {
    static const EnumSchema schema{typeName, &FromName<E>};
    return &schema;
}

// Every type but float and double maps to Int, so a global field of another kind, such as a
// string, needs a branch here before it joins the macro list.
template <class T>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<T, float>)
        return FieldKind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return FieldKind::Double;
    else
        return FieldKind::Int;
}

std::vector<TableSchema> Build() {
    using namespace Cfg;
    const auto* buyMethod = Enum<Shop::BuyMethod>("BuyMethod");
    const auto* goodsType = Enum<Shop::GoodsType>("GoodsType");
    const auto* goodsContent = Enum<Shop::GoodsContent>("GoodsContent");
    const auto* questType = Enum<Quests::QuestType>("QuestType");
    const auto* targetType = Enum<Quests::QuestTargetType>("QuestTargetType");
    const auto* rewardType = Enum<Quests::QuestRewardType>("QuestRewardType");
    const auto* affix = Enum<Players::PlayerAffix>("PlayerAffix");
    const auto* part = Enum<Equips::EquipPart>("EquipPart");
    const auto* quality = Enum<Equips::EquipQuality>("EquipQuality");
    const auto* heroKey = Enum<Players::HeroKey>("HeroKey");
    const auto* access = Enum<Common::Access>("Access");
    using K = FieldKind;

    // The empty key field is what makes OneRow() true for this table.
    TableSchema global{Tables::FileNames[0], "", {}};
// Runs once per macro entry and stringizes the name: (float, X) becomes push_back({"X",
// FieldKind::Float}), so the columns follow the order of the macro list.
#define TOLVANE_GLOBAL_SCHEMA(type, name) global.fields.push_back({#name, KindOf<type>()});
    TOLVANE_GLOBAL_FIELDS(TOLVANE_GLOBAL_SCHEMA)
#undef TOLVANE_GLOBAL_SCHEMA
    // Field types alone cannot say that a loop count is sane; the game's reader can.
    global.readBack = [](const std::vector<std::uint8_t>& bytes) {
        // The table read here is a temporary dropped at once; the read is made only for the
        // exception it can raise.
        Cfg::CfgByteReader reader{std::span<const std::uint8_t>(bytes)};
        Cfg::TbGlobal{reader};
    };

    // Column order is file order, so moving an entry moves its bytes in the output. The tables
    // after global leave readBack null, so test it before calling.
    return {
        global,
        {Tables::FileNames[1],
         "Id",
         {{"Id", K::Int},
          {"Name", K::String},
          {"Desc", K::String},
          {"BuyMethod", K::Enum, buyMethod},
          {"Price", K::Int},
          {"GoodsType", K::Enum, goodsType},
          {"GoodsContent", K::Enum, goodsContent},
          {"GoodsValue", K::Int},
          {"DailyLimit", K::Int},
          {"PerpetualLimit", K::Int}}},
        {Tables::FileNames[2],
         "Id",
         {{"Id", K::Int},
          {"Desc", K::String},
          {"QuestType", K::Enum, questType},
          {"PreQuestId", K::Int},
          {"HasPost", K::Bool},
          {"TargetType", K::Enum, targetType},
          {"TargetProgress", K::BigNumber},
          {"RewardType", K::Enum, rewardType},
          {"RewardValue", K::BigNumber}}},
        {Tables::FileNames[3],
         "Affix",
         {{"Affix", K::Enum, affix}, {"Value", K::Float}, {"FixedGrow", K::Bool}, {"IsCommon", K::Bool}}},
        {Tables::FileNames[4], "EquipPart", {{"EquipPart", K::Enum, part}, {"Affixes", K::EnumList, affix}}},
        {Tables::FileNames[5],
         "Quality",
         {{"Quality", K::Enum, quality},
          {"Probability", K::Float},
          {"MaxProbability", K::Float},
          {"AddProbabilityPercent", K::Float},
          {"BaseAttributeMultiplier", K::Float}}},
        {Tables::FileNames[6],
         "Key",
         {{"Key", K::Enum, heroKey},
          {"Name", K::String},
          {"Access", K::Enum, access},
          {"Price", K::Int},
          {"Affix", K::EnumFloatMap, affix}}},
        {Tables::FileNames[7],
         "Id",
         {{"Id", K::Int},
          {"Name", K::String},
          {"Affix", K::Enum, affix},
          {"BaseValue", K::Float},
          {"ValueRatio", K::Float},
          {"PriceBase", K::Float},
          {"PriceExponent", K::Float},
          {"MaxLv", K::Int}}},
        {Tables::FileNames[8], "Count", {{"Count", K::Int}, {"Cost", K::Int}}},
    };
}

}  // namespace

const std::vector<TableSchema>& AllTables() {
    static const std::vector<TableSchema> tables = Build();
    return tables;
}

}  // namespace cfgtool
