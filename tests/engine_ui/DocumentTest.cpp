/*
 * Checks UI documents attached to scene objects: their stacking and lifetime in the shared panel,
 * and their place above the world in a running headless app. The fixture points resources at the
 * test data and empties the template cache before a test, then resets the engine and the UI system
 * after it. The safe area test uses no fixture and restores what it changes by itself.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/app/App.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Template.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/UISystem.h"
#include "support/EngineReset.h"

using namespace engine::ui;

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TOLVANE_TEST_DATA_DIR);
        Template::ClearCache();
    }
    void TearDown() override {
        ResetEngine();
        UISystem::Reset();
    }
};

TEST_F(Document, ShowsWhileEnabledStacksBySortOrderAndLeavesWithItsObject) {
    // The document with the higher order is created first, so the child order checked below cannot
    // come from creation order.
    auto* top = engine::GameObject::Create("Popups")->AddComponent<UIDocument>("Row", 10);
    auto* bottomObject = engine::GameObject::Create("Main");
    auto* bottom = bottomObject->AddComponent<UIDocument>("Cell", 0);
    Element& root = UISystem::GetPanel().Root();
    ASSERT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.ChildAt(0), &bottom->Root());  // lower order first, drawn below
    EXPECT_TRUE(bottom->Root().Q("Cell"));
    // Display state and width are read after a refresh, which brings styles and layout up to date.
    UISystem::GetPanel().Refresh();
    EXPECT_TRUE(top->Root().Displayed());
    EXPECT_FLOAT_EQ(top->Root().Width(), UISystem::GetPanel().Width());

    bottom->SetEnabled(false);
    UISystem::GetPanel().Refresh();
    EXPECT_FALSE(bottom->Root().Displayed());
    bottomObject->Destroy();
    // The frame step lets the destruction take effect, and then the document's root has left the
    // panel. Disabling it before had merely hidden it.
    engine::Frame::Step(1.f / 60);
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST_F(Document, DrawsOverTheWorldAndTakesThePointerFirst) {
    engine::AppConfig config;
    config.headless = true;
    config.width = 108;
    config.height = 192;
    engine::App app(config);
    UISystem::Install(app);
    auto* doc = engine::GameObject::Create("Overlay")->AddComponent<UIDocument>("Overlay");
    int clicks = 0;
    doc->Root().Q<Button>("Corner")->onClick.Add([&] { ++clicks; });
    std::vector<bool> worldSaw;
    app.AddEventHandler([&](const SDL_Event& e) {
        // Records true when the interface left the press alone. The expected {false, true} means
        // that the corner kept its press and the open field passed it on.
        if (e.type == SDL_MOUSEBUTTONDOWN) worldSaw.push_back(!UISystem::PointerConsumed(e));
    });
    // Queues a press and a release at one point. Nothing is handled until StepFrame, which then
    // works through both pairs in a single frame.
    auto press = [](int x, int y) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.timestamp = SDL_GetTicks() + static_cast<Uint32>(type);
            SDL_PushEvent(&e);
        }
    };
    press(100, 100);   // on the red corner
    // Pointer positions reach far beyond the 108 by 192 window, whereas the screenshot samples
    // below are in window pixels.
    press(900, 1500);  // the open battle field
    app.StepFrame(1.f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(worldSaw, (std::vector<bool>{false, true}));

    const auto file = std::filesystem::path(testing::TempDir()) / "ui_over_world.png";
    app.SaveScreenshot(file);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot(IMG_Load(file.string().c_str()),
                                                              SDL_FreeSurface);
    ASSERT_TRUE(shot);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    // RGBA32 puts red in the first byte on any byte order, and the row offset uses pitch because
    // rows may be padded.
    auto red = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4]; };
    EXPECT_EQ(red(20, 40), 255);  // the document's corner, in the window's scale
    EXPECT_EQ(red(80, 150), app.Config().background.r);
    // The app is a local that dies before TearDown runs, so the UI system has to let go of it
    // here.
    UISystem::Uninstall();
}

TEST(Screen, DesktopSafeAreaIsTheWholeScreen) {
    Screen::SetSize({1080, 1920});
    const Rect safe = Screen::SafeArea();
    EXPECT_EQ(safe, (Rect{0, 0, 1080, 1920}));
    EXPECT_FLOAT_EQ(Screen::ScreenToPanel({540, 960}, {1080, 1920}).y, 960);
    Screen::SetSafeAreaProvider([] { return Rect{0, 60, 1080, 1800}; });
    EXPECT_FLOAT_EQ(Screen::SafeArea().y, 60);
    // No fixture cleans up after this test, so a provider left in place would shift the safe area
    // for later tests in the same process.
    Screen::SetSafeAreaProvider(nullptr);
}
