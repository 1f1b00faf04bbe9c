/*
 * Builds the display name of an equipment piece from translated phrases and wraps it in a
 * rich-text colour tag by quality. EquipData::Name relies on a shared static hook, NameGenerator,
 * so InstallNameRule must run before a name is read; HandleNameColorByQuality calls it first.
 */
#include "SystemModule/GameMethods/EquipUtil.h"

#include "Cfg/EnumInfo.h"
#include "Misc/LocalizeUtil.h"

using Cfg::Equips::EquipQuality;
using Misc::LocalizeUtil;

std::optional<std::string> EquipUtil::GenerateEquipName(const Data::Model::EquipData& piece) {
    std::optional<std::string> quality =
        LocalizeUtil::EquipQualityGroup().Translate(Cfg::EnumNameOrNumber(piece.Quality));
    if (!quality) return std::nullopt;
    const std::string count = std::to_string(piece.Enhancement);
    const std::string part = Cfg::EnumNameOrNumber(piece.Part);
    // A count or part without a phrase falls back to its own number or enum name; only a missing
    // quality phrase leaves the piece nameless.
    return *quality + " " + LocalizeUtil::EnhancePrefixGroup().Translate(count).value_or(count) +
           LocalizeUtil::EquipPartGroup().Translate(part).value_or(part);
}

std::string EquipUtil::HandleNameColorByQuality(const Data::Model::EquipData& piece, bool light) {
    InstallNameRule();
    const std::string name = piece.Name().value_or("");
    switch (piece.Quality) {
        case EquipQuality::Excellent:
            return (light ? "<#66FF66>" : "<#00CC00>") + name + "</color>";
        case EquipQuality::Rare:
            return (light ? "<#99B9FF>" : "<#0000ff>") + name + "</color>";
        default:
            return name;
    }
}

void EquipUtil::InstallNameRule() {
    if (!Data::Model::EquipData::NameGenerator) Data::Model::EquipData::NameGenerator = &GenerateEquipName;
}
