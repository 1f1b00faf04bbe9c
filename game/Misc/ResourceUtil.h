#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Cfg/Equips/EquipPart.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Shop/GoodsContent.h"
#include "engine/render/Sprite.h"

namespace Misc {

// Every art and configuration path the game loads from its resources.
class ResourceUtil {
public:
    static constexpr std::string_view EquipIconPath = "Sprite/Icon/Equip/";
    static constexpr std::string_view SkillIconPath = "Sprite/Icon/Skill/";
    static constexpr std::string_view ArtifactIconPath = "Sprite/Icon/Artifact/";
    static constexpr std::string_view ShopIconPath = "Sprite/Icon/Shop/";
    static constexpr std::string_view EquipRunesIconPath = "Sprite/Icon/Runes/";
    static constexpr std::string_view HeroSpriteSheetPath = "Sprite/Hero/";
    static constexpr std::string_view CfgPath = "Cfg/";

    // The sprite of the part's sheet for the advancement count. Sheets are finite while counts
    // are not: counts past the last sprite show the last one. Throws when the sheet is missing.
    static engine::Sprite LoadEquipIcon(Cfg::Equips::EquipPart part, std::int32_t enhanceCount);
    // The single sprites below come back empty (false) when the image is missing.
    static engine::Sprite LoadSkillIcon(std::string_view skillKey);
    static engine::Sprite LoadArtifactIcon(std::int32_t id);
    // A GoodsContent member name or the skill key of a shop buff.
    static engine::Sprite LoadShopIcon(std::string_view name);
    static engine::Sprite LoadShopIcon(Cfg::Shop::GoodsContent content);
    static engine::Sprite LoadEquipRunesIcon(Cfg::Equips::EquipPart part);
    // Every sprite of the hero's sheet in sheet order; throws when the sheet is missing.
    static const std::vector<engine::Sprite>& LoadHeroSpriteSheet(Cfg::Players::HeroKey heroKey);

    // The raw bytes of one configuration table; throws when the resource is missing.
    static std::vector<std::uint8_t> LoadCfgBytes(std::string_view fileName);
};

}  // namespace Misc
