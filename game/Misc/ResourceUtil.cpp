/*
 * Builds resource paths from a folder constant and a name, number or enum member name, then loads
 * sprites, sheets or raw bytes through the engine. Single icons go through a helper that checks
 * for the image first; sheets and configuration bytes are requested directly, with no such check.
 */
#include "Misc/ResourceUtil.h"

#include <algorithm>

#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace Misc {

namespace {

// Adds no separator, so the folder constants have to end in "/".
std::string Join(std::string_view folder, std::string_view name) {
    return std::string(folder) + std::string(name);
}

// The existence check needs the ".png" extension, while LoadSprite is given the path without it.
engine::Sprite SpriteOrNone(const std::string& path) {
    if (!engine::Resources::Exists(path + ".png")) return {};
    return engine::SpriteAssets::LoadSprite(path);
}

}  // namespace

engine::Sprite ResourceUtil::LoadEquipIcon(Cfg::Equips::EquipPart part, std::int32_t enhanceCount) {
    const auto& sheet = engine::SpriteAssets::LoadSheet(Join(EquipIconPath, Cfg::EnumName(part)));
    const auto last = static_cast<std::int64_t>(sheet.size()) - 1;
    // With a sheet of 5 sprites, a count of 7 shows index 4 and a count of -1 shows index 0.
    return sheet[static_cast<std::size_t>(std::clamp<std::int64_t>(enhanceCount, 0, last))];
}

engine::Sprite ResourceUtil::LoadSkillIcon(std::string_view skillKey) {
    return SpriteOrNone(Join(SkillIconPath, skillKey));
}

engine::Sprite ResourceUtil::LoadArtifactIcon(std::int32_t id) {
    return SpriteOrNone(Join(ArtifactIconPath, std::to_string(id)));
}

engine::Sprite ResourceUtil::LoadShopIcon(std::string_view name) {
    return SpriteOrNone(Join(ShopIconPath, name));
}

// Uses the enum member's name as the file name, so renaming a member means renaming its image too.
engine::Sprite ResourceUtil::LoadShopIcon(Cfg::Shop::GoodsContent content) {
    return LoadShopIcon(Cfg::EnumName(content));
}

engine::Sprite ResourceUtil::LoadEquipRunesIcon(Cfg::Equips::EquipPart part) {
    return SpriteOrNone(Join(EquipRunesIconPath, Cfg::EnumName(part)));
}

const std::vector<engine::Sprite>& ResourceUtil::LoadHeroSpriteSheet(Cfg::Players::HeroKey heroKey) {
    return engine::SpriteAssets::LoadSheet(Join(HeroSpriteSheetPath, Cfg::EnumName(heroKey)));
}

std::vector<std::uint8_t> ResourceUtil::LoadCfgBytes(std::string_view fileName) {
    return engine::Resources::ReadBytes(Join(CfgPath, fileName));
}

}  // namespace Misc
