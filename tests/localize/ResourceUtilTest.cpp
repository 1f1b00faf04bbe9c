/*
 * Checks how icon and table paths turn into sprites and bytes. The fixture builds a small resource
 * folder, points the process-wide resource root at it and puts the old root back afterwards. The
 * last test uses no fixture, so it reads the real built assets. An equip icon comes from a grid
 * sheet and is chosen by a count, while the other icons are single pictures that may be absent.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Cfg/Equips/EquipPart.h"
#include "Misc/ResourceUtil.h"
#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;
using Cfg::Equips::EquipPart;
using Misc::ResourceUtil;

namespace {

// A resource folder holding a three-sprite icon sheet for the ring and one shop icon.
class ResourceUtilTest : public ::testing::Test {
protected:
    void SetUp() override {
        _oldRoot = engine::Resources::Root();
        // The process id keeps test processes that run side by side out of one another's folder.
        _root = fs::temp_directory_path() / ("tolvane_resourceutil_" + std::to_string(::getpid()));
        fs::create_directories(_root / "Sprite/Icon/Equip");
        fs::create_directories(_root / "Sprite/Icon/Shop");
        // A 30 pixel wide sheet cut into 3 columns gives sprites 10 wide, starting at x = 0, 10
        // and 20.
        WritePng(_root / "Sprite/Icon/Equip/Ring.png", 30, 10);
        std::ofstream(_root / "Sprite/Icon/Equip/Ring.json") << R"({"grid": {"columns": 3, "rows": 1}})";
        WritePng(_root / "Sprite/Icon/Shop/Money.png", 8, 8);
        engine::Resources::SetRoot(_root);
        // The sprite cache is process-wide, so it is emptied whenever the root changes; otherwise
        // a sprite loaded under one root could answer under the other.
        engine::SpriteAssets::Clear();
    }
    void TearDown() override {
        engine::SpriteAssets::Clear();
        engine::Resources::SetRoot(_oldRoot);
        fs::remove_all(_root);
    }

    static void WritePng(const fs::path& path, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    fs::path _oldRoot;
    fs::path _root;
};

}  // namespace

TEST_F(ResourceUtilTest, EquipIconPicksTheSpriteOfTheAdvancementCountAndClampsToTheSheet) {
    // Counts past the last sprite stay on it and negative ones take the first: 3 and 1000000 both
    // give x = 20, and -1 gives 0.
    const std::vector<std::pair<int, int>> cases = {{0, 0},  {1, 10},       {2, 20},
                                                    {3, 20}, {1000000, 20}, {-1, 0}};
    for (const auto& [count, x] : cases)
        EXPECT_EQ(ResourceUtil::LoadEquipIcon(EquipPart::Ring, count).rect.x, x) << count;
    // The folder has no Weapon sheet. A missing equip sheet throws, unlike a missing single icon,
    // which comes back empty.
    EXPECT_THROW(ResourceUtil::LoadEquipIcon(EquipPart::Weapon, 0), std::runtime_error);
}

TEST_F(ResourceUtilTest, SingleSpritesAreEmptyWhenMissing) {
    EXPECT_TRUE(ResourceUtil::LoadShopIcon(Cfg::Shop::GoodsContent::Money));
    EXPECT_FALSE(ResourceUtil::LoadShopIcon("DoubleMoney"));
    EXPECT_FALSE(ResourceUtil::LoadArtifactIcon(3));
    EXPECT_FALSE(ResourceUtil::LoadSkillIcon("DirectDamage"));
    EXPECT_FALSE(ResourceUtil::LoadEquipRunesIcon(EquipPart::Belt));
}

TEST(ResourceUtil, PathsAreTheGameResourcePaths) {
    EXPECT_EQ(std::string(ResourceUtil::EquipIconPath) + "Weapon", "Sprite/Icon/Equip/Weapon");
    EXPECT_EQ(std::string(ResourceUtil::ArtifactIconPath) + "3", "Sprite/Icon/Artifact/3");
    EXPECT_EQ(std::string(ResourceUtil::CfgPath) + "tbglobal", "Cfg/tbglobal");
    EXPECT_FALSE(ResourceUtil::LoadCfgBytes("tbglobal").empty());
    EXPECT_THROW(ResourceUtil::LoadCfgBytes("nothing"), std::runtime_error);
}
