/*
 * Writes small PNG sheets, some with a JSON description, into a temporary resource root and loads
 * them through SpriteAssets. Each cell has its own shade of red, so one pixel tells which cell a
 * sprite was cut from. The fixture swaps the resource root for its own directory and puts the old
 * one back afterwards.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

class SpriteAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Resources::Root();
        root_ = fs::temp_directory_path() / ("tolvane_sprites_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Sprite");
        engine::Resources::SetRoot(root_);
        // Loaded sheets are cached, so the cache is emptied on both sides of a test; otherwise a
        // sheet from another root could answer for the same path.
        engine::SpriteAssets::Clear();
    }
    void TearDown() override {
        engine::SpriteAssets::Clear();
        engine::Resources::SetRoot(saved_);
        fs::remove_all(root_);
    }
    // A 64×32 image of eight 16×16 cells, cell i filled with red = 10 × i.
    void WriteSheet(const std::string& name, const std::string& json) {
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32));
        for (int i = 0; i < 8; ++i) {
            SDL_Rect cell{(i % 4) * 16, (i / 4) * 16, 16, 16};
            SDL_FillRect(s.get(), &cell, SDL_MapRGBA(s->format, static_cast<Uint8>(10 * i), 0, 0, 255));
        }
        // An ASSERT here leaves only this helper; the calling test goes on and then fails on
        // loading.
        ASSERT_EQ(IMG_SavePNG(s.get(), (root_ / "Sprite" / (name + ".png")).c_str()), 0);
        if (!json.empty()) std::ofstream(root_ / "Sprite" / (name + ".json")) << json;
    }
    // Reads the top left pixel of the sprite's rectangle. The Uint32 access and pitch / 4 need an
    // image surface with 32-bit pixels.
    static Uint8 RedAt(const engine::Sprite& sp) {
        Uint8 r, g, b, a;
        SDL_Surface* s = sp.image->Surface();
        const auto* px = static_cast<const Uint32*>(s->pixels) + sp.rect.y * (s->pitch / 4) + sp.rect.x;
        SDL_GetRGBA(*px, s->format, &r, &g, &b, &a);
        return r;
    }
    fs::path saved_, root_;
};

TEST_F(SpriteAssetsTest, GridSheetGivesItsCellsInOrderOnceDecoded) {
    WriteSheet("Hero",
               R"({"pixelsPerUnit": 16, "pivot": [0.5, 0], "grid": {"columns": 4, "rows": 2, "count": 7}})");
    const auto& sheet = engine::SpriteAssets::LoadSheet("Sprite/Hero");
    // The count of 7 leaves out the last of the 4 × 2 cells.
    ASSERT_EQ(sheet.size(), 7u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(RedAt(sheet[i]), 10 * i) << "cell " << i;
        EXPECT_EQ(sheet[i].rect.w, 16);
        EXPECT_FLOAT_EQ(sheet[i].pivotY, 0.0f);
    }
    EXPECT_FLOAT_EQ(sheet[0].WorldWidth(), 1.0f);
    // Comparing addresses shows that the second call hands out the same sheet and doesn't build an
    // equal one.
    EXPECT_EQ(&engine::SpriteAssets::LoadSheet("Sprite/Hero"), &sheet) << "cached";
    EXPECT_EQ(engine::SpriteAssets::LoadSprite("Sprite/Hero").image, sheet[0].image);
}

TEST_F(SpriteAssetsTest, NamedFramesAndAPlainImage) {
    WriteSheet(
        "Icons",
        R"({"frames": [{"name": "b", "rect": [48, 16, 16, 16]}, {"name": "a", "rect": [0, 0, 32, 16]}]})");
    WriteSheet("Plain", "");
    const auto& icons = engine::SpriteAssets::LoadSheet("Sprite/Icons");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].name, "b");
    // The rectangle at (48, 16) is column 3 of row 1, cell 7, hence red 70. "b" stays first: the
    // frames keep the order of the JSON and are not sorted by name.
    EXPECT_EQ(RedAt(icons[0]), 70);
    EXPECT_EQ(icons[1].rect.w, 32);
    const auto plain = engine::SpriteAssets::LoadSprite("Sprite/Plain");
    EXPECT_EQ(plain.rect.w, 64);
    EXPECT_EQ(plain.rect.h, 32);
}

TEST_F(SpriteAssetsTest, BadSheetsAreErrorsNamingTheirPath) {
    // The frame would end at x 60 + 16 = 76 in an image 64 wide. The next sheet has a grid without
    // columns, and the third path has no files at all.
    WriteSheet("Outside", R"({"frames": [{"rect": [60, 0, 16, 16]}]})");
    WriteSheet("Broken", R"({"grid": {"columns": 0, "rows": 2}})");
    for (const char* path : {"Sprite/Outside", "Sprite/Broken", "Sprite/Missing"}) {
        try {
            engine::SpriteAssets::LoadSheet(path);
            ADD_FAILURE() << path << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

}  // namespace
