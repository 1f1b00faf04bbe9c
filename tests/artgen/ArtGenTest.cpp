/*
 * Runs the art generator on a small rig drawing and on faulty descriptions, and checks the results
 * through the engine's own loaders. The fixture builds the sheet into a temporary resource root,
 * which the sprite, clip and metadata tests then read by the name "Sprite/Rig". Pose sampling and
 * error messages are tested directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "ArtGen.h"
#include "engine/render/AnimationPlayer.h"
#include "engine/render/AnimatorAssets.h"
#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

// Builds the rig afresh for each test and points the engine's resource root at it. The root is
// global state, so the old one is saved and put back.
class ArtGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = engine::Resources::Root();
        // The process id keeps test processes running side by side out of each other's directory.
        root_ = fs::temp_directory_path() / ("tolvane_artgen_" + std::to_string(::getpid()));
        artgen::BuildSheet(fs::path(TOLVANE_TEST_DATA_DIR) / "Rig.art.json", root_ / "Sprite" / "Rig");
        engine::Resources::SetRoot(root_);
        // Both caches are emptied after the switch, so a sheet loaded under the former root cannot
        // answer for this one.
        engine::SpriteAssets::Clear();
        engine::AnimatorAssets::Clear();
    }
    void TearDown() override {
        engine::AnimatorAssets::Clear();
        engine::SpriteAssets::Clear();
        engine::Resources::SetRoot(saved_);
        fs::remove_all(root_);
    }
    fs::path saved_, root_;
};

TEST_F(ArtGenTest, DrawingBecomesNamedTrimmedFramesWithTheirPivots) {
    const auto& sheet = engine::SpriteAssets::LoadSheet("Sprite/Rig");
    std::vector<std::string> names;
    for (const auto& s : sheet)
        names.push_back(s.name);
    // The order counts here: stills come before clip frames, and a clip's frames are its name with
    // an index from 0. The checks below rely on it when they use sheet[0], sheet[1] and sheet[4].
    EXPECT_EQ(names, (std::vector<std::string>{"Still", "Wave_0", "Wave_1", "Wave_2", "Wave_3"}));
    // The still frame is the 20 x 40 block with one clear pixel around it; the pivot, 10% up from the
    // drawing's bottom, is the block's bottom edge, one pixel above the frame's bottom.
    const auto& still = sheet[0];
    // 20 + 2 clear pixels wide and 40 + 2 high.
    EXPECT_EQ(still.rect.w, 22);
    EXPECT_EQ(still.rect.h, 42);
    EXPECT_NEAR(still.pivotX, 0.5f, 1e-4);
    EXPECT_NEAR(still.pivotY, 1.0f / 42, 1e-4);
    EXPECT_FLOAT_EQ(still.pixelsPerUnit, 50.0f);
    // The arm shown by the clip widens the first frame and, turned up, heightens the last.
    EXPECT_EQ(sheet[1].rect.w, 52);
    EXPECT_GT(sheet[4].rect.h, 42);
    EXPECT_LT(sheet[4].rect.w, 52);
    // Frames never overlap in the packed image.
    for (std::size_t i = 0; i < sheet.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a frame with itself. Rectangles that
        // merely touch do not count as overlapping for SDL.
        for (std::size_t j = i + 1; j < sheet.size(); ++j) {
            SDL_Rect overlap;
            EXPECT_FALSE(SDL_IntersectRect(&sheet[i].rect, &sheet[j].rect, &overlap)) << i << " and " << j;
        }
    }
}

TEST_F(ArtGenTest, ClipEventsLandOnTheirFrames) {
    const auto controller = engine::AnimatorAssets::Load("Sprite/Rig");
    const auto* wave = controller->Find("Wave");
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->frames.size(), 4u);
    EXPECT_EQ(wave->frames[2].name, "Wave_2");
    EXPECT_FALSE(wave->loop);
    ASSERT_EQ(wave->events.size(), 2u);
    // Events carry a frame index from 0, so in this four-frame clip 3 is the last drawn frame and
    // 4 is the moment after it.
    EXPECT_EQ(wave->events[0].frame, 2);
    EXPECT_EQ(wave->events[1].frame, 4) << "the clip's end";
    EXPECT_EQ(controller->defaultState, "Wave");
    ASSERT_EQ(controller->transitions.size(), 1u);
    EXPECT_EQ(controller->transitions[0].trigger, "Wave");

    // Played at 10 frames a second, the hit comes with frame 2 and the end after frame 3.
    engine::AnimationPlayer player;
    player.SetController(controller);
    std::vector<std::string> fired;
    player.AddEventHandler("Hit", [&] { fired.push_back("Hit"); });
    player.AddEventHandler("Done", [&] { fired.push_back("Done"); });
    const auto always = [] { return true; };
    player.Advance(0.0f, always);
    // The steps add up: 0.15 s is inside frame 1, 0.25 s inside frame 2, and 0.45 s is past the
    // clip's 0.4 s. Each step stops inside a frame and not on its edge, so rounding cannot change
    // the outcome.
    player.Advance(0.15f, always);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(player.CurrentSprite()->name, "Wave_1");
    player.Advance(0.1f, always);
    EXPECT_EQ(fired, std::vector<std::string>{"Hit"});
    EXPECT_EQ(player.CurrentSprite()->name, "Wave_2");
    player.Advance(0.2f, always);
    // Hit is still listed once, so passing on from its frame does not fire it again.
    EXPECT_EQ(fired, (std::vector<std::string>{"Hit", "Done"}));
}

TEST_F(ArtGenTest, DescriptionKeepsTheMetaForTheTemplates) {
    const auto j = nlohmann::json::parse(engine::Resources::ReadText("Sprite/Rig.json"));
    EXPECT_FLOAT_EQ(j.at("meta").at("correctedDistance").get<float>(), -0.25f);
}

// Every property is sampled on its own, between the keys that mention it, so a key may leave out
// whatever it does not change.
TEST(ArtGenPose, KeysInterpolateAndHoldBeyondTheirEnds) {
    std::vector<artgen::Key> keys(3);
    keys[0].frame = 0, keys[0].parts["arm"]["r"] = 0, keys[0].parts["arm"]["y"] = 4;
    keys[1].frame = 4, keys[1].parts["arm"]["r"] = 40;
    // The ease belongs to the key that ends the segment. At frame 6 the segment from 4 to 8 is
    // half done, 0.5 squared is 0.25, and 40 + 0.25 * 40 gives 50.
    keys[2].frame = 8, keys[2].ease = "in", keys[2].parts["arm"]["r"] = 80, keys[2].parts["leg"]["o"] = 0.5f;
    const struct {
        float frame, rotate, y, legOpacity;
    } cases[] = {
        {0, 0, 4, 0.5f},    // the leg holds its only key from the start
        {2, 20, 4, 0.5f},   // linear into the second key; y held after its only key
        {6, 50, 4, 0.5f},   // eased in: a quarter of the way at half the segment
        {8, 80, 4, 0.5f},
        {11, 80, 4, 0.5f},  // held after the last key
    };
    for (const auto& c : cases) {
        const auto pose = artgen::SamplePose(keys, c.frame);
        EXPECT_NEAR(pose.at("arm").rotate, c.rotate, 1e-4) << c.frame;
        EXPECT_NEAR(pose.at("arm").y, c.y, 1e-4) << c.frame;
        EXPECT_NEAR(pose.at("leg").opacity, c.legOpacity, 1e-4) << c.frame;
        // A negative opacity marks a property that no key sets, which keeps it apart from a real
        // 0, fully transparent.
        EXPECT_LT(pose.at("arm").opacity, 0) << "opacity left to the drawing";
    }
}

// Each faulty description has to make BuildSheet throw, with a message that contains the telling
// words.
TEST(ArtGenErrors, FaultsNameTheSheet) {
    const fs::path dir = fs::temp_directory_path() / ("tolvane_artgen_bad_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The drawing is valid but has no parts, so the case that poses "ghost" fails on the part and
    // not on the file.
    std::ofstream(dir / "A.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)";
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({"svg": "A.svg", "sprites": [{"name": "x", "pose": {"ghost": {"r": 1}}}]})", "no part named ghost"},
        {R"({"svg": "Missing.svg", "sprites": [{"name": "x"}]})", "Missing.svg"},
        {R"({"svg": "A.svg", "clips": [{"name": "c", "frames": 2, "events": [{"frame": 3, "function": "f"}]}]})",
         "outside the clip"},
        {R"({"svg": "A.svg"})", "no sprites"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before BuildSheet reads it. Each case overwrites the last.
        std::ofstream(dir / "Bad.art.json") << c.json;
        try {
            artgen::BuildSheet(dir / "Bad.art.json", dir / "out" / "Bad");
            // Reached only when nothing was thrown; the JSON tells which case it was.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    fs::remove_all(dir);
}

}  // namespace
