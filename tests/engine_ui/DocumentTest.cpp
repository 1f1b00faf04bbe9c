#include <gtest/gtest.h>

#include "engine/app/Frame.h"
#include "engine/app/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Template.h"
#include "engine/ui/UIDocument.h"
#include "engine/ui/UISystem.h"

using namespace engine::ui;

class Document : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(TOLVANE_TEST_DATA_DIR);
        Template::ClearCache();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::Frame::ResetHooks();
        engine::Time::Reset();
        UISystem::Reset();
    }
};

TEST_F(Document, ShowsWhileEnabledStacksBySortOrderAndLeavesWithItsObject) {
    auto* top = engine::GameObject::Create("Popups")->AddComponent<UIDocument>("Row", 10);
    auto* bottomObject = engine::GameObject::Create("Main");
    auto* bottom = bottomObject->AddComponent<UIDocument>("Cell", 0);
    Element& root = UISystem::GetPanel().Root();
    ASSERT_EQ(root.ChildCount(), 2u);
    EXPECT_EQ(root.ChildAt(0), &bottom->Root());  // lower order first, drawn below
    EXPECT_TRUE(bottom->Root().Q("Cell"));
    UISystem::GetPanel().Refresh();
    EXPECT_TRUE(top->Root().Displayed());
    EXPECT_FLOAT_EQ(top->Root().Width(), UISystem::GetPanel().Width());

    bottom->SetEnabled(false);
    UISystem::GetPanel().Refresh();
    EXPECT_FALSE(bottom->Root().Displayed());
    bottomObject->Destroy();
    engine::Frame::Step(1.f / 60);
    EXPECT_EQ(root.ChildCount(), 1u);
}

TEST(Screen, DesktopSafeAreaIsTheWholeScreen) {
    Screen::SetSize({1080, 1920});
    const Rect safe = Screen::SafeArea();
    EXPECT_EQ(safe, (Rect{0, 0, 1080, 1920}));
    EXPECT_FLOAT_EQ(Screen::ScreenToPanel({540, 960}, {1080, 1920}).y, 960);
    Screen::SetSafeAreaProvider([] { return Rect{0, 60, 1080, 1800}; });
    EXPECT_FLOAT_EQ(Screen::SafeArea().y, 60);
    Screen::SetSafeAreaProvider(nullptr);
}
