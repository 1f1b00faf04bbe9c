#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    // The raw bytes of one configuration table; throws when the resource is missing.
    static std::vector<std::uint8_t> LoadCfgBytes(std::string_view fileName);
};

}  // namespace Misc
