/*
 * Exercises the canvas UI: rectangle layout, pointer delivery, button and slider widgets, the grid
 * layout, and the routing of one touch between world and canvas. Each test builds boxes under a
 * new canvas root, then reads back canvas-space rectangles or counts callbacks. The expected
 * numbers rest on a 1080 × 1920 canvas whose y runs up from the bottom, while pointer positions
 * are screen pixels with y running down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/ui/PointerRoute.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerListener.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/render/GridLayoutGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineReset.h"

namespace {

using engine::CanvasRect;
using engine::GameObject;
using engine::RectTransform;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
    }
    void TearDown() override { ResetEngine(); }
    // No pivot is passed: by the rectangles expected below, the box's pivot sits at the same
    // fraction as its anchor. Anchor {0, 1} thus pins the box's top left corner to the parent's
    // top left, and pos moves it from there with y up.
    GameObject* Box(const char* name, GameObject* parent, engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<RectTransform>()->Place(anchor, pos, size);
        return go;
    }
    GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

struct Clicks : engine::Component, engine::CanvasPointerHandler {
    int down = 0, up = 0, click = 0;
    void OnPointerDown(engine::Vec2) override { ++down; }
    void OnPointerUp(engine::Vec2) override { ++up; }
    void OnPointerClick(engine::Vec2) override { ++click; }
};

TEST_F(CanvasTest, RectanglesFollowAnchorsPivotsStretchAndScale) {
    GameObject* bar = Box("bar", root, {0, 1}, {20, -30}, {400, 60});  // top left corner, inset
    GameObject* fill = GameObject::Create("fill", bar);
    fill->AddComponent<RectTransform>()->Stretch(10, 10, 10, 10);
    GameObject* badge = Box("badge", root, {0.5f, 0.5f}, {0, 0}, {100, 100});
    badge->SetLocalScale({2, 2, 1});
    GameObject* dot = Box("dot", badge, {1, 1}, {0, 0}, {10, 10});

    // The inset puts the top left corner at (20, 1920 - 30). A rectangle is given by its lower
    // left corner, so y is 1890 - 60 = 1830.
    EXPECT_EQ(bar->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{20, 1830, 400, 60}));
    EXPECT_EQ(fill->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{30, 1840, 380, 40}));
    EXPECT_EQ(badge->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{440, 860, 200, 200}));
    // The child of a scaled parent is scaled with it, about the parent's pivot.
    EXPECT_EQ(dot->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{620, 1040, 20, 20}));
}

TEST_F(CanvasTest, PointerReachesTopmostTargetAndClicksOnlyOnReleaseOverTheSameObject) {
    GameObject* panel = Box("panel", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    panel->AddComponent<engine::CanvasImage>()->color.a = 0;  // invisible, still catches the pointer
    auto* panelClicks = panel->AddComponent<Clicks>();
    GameObject* button = Box("button", root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    button->AddComponent<engine::CanvasImage>();
    auto* buttonClicks = button->AddComponent<Clicks>();
    // The label lies over the whole button, so a press has to get past the text to hit the
    // button's image.
    GameObject* label = Box("label", button, {0.5f, 0.5f}, {0, 0}, {200, 100});
    label->AddComponent<engine::CanvasText>()->SetText("x");  // not a raycast target

    // Screen y runs down; the button covers the middle of the screen.
    EXPECT_TRUE(engine::Canvas::PointerDown({540, 960}));
    // The release is 20 and 10 pixels away from the press, but both fall inside the button's
    // 440..640 by 910..1010, so they make a click.
    EXPECT_TRUE(engine::Canvas::PointerUp({560, 970}));
    EXPECT_EQ(buttonClicks->click, 1);
    EXPECT_EQ(panelClicks->down, 0);

    engine::Canvas::PointerDown({540, 960});
    engine::Canvas::PointerUp({100, 100});  // released over the panel: the button hears the release only
    EXPECT_EQ(buttonClicks->up, 2);
    EXPECT_EQ(buttonClicks->click, 1);
    EXPECT_EQ(panelClicks->click, 0);

    // With the button off, the same point falls through to the transparent panel. With both off
    // nothing is hit, and PointerDown reports that by returning false.
    button->SetActive(false);
    engine::Canvas::PointerDown({540, 960});
    engine::Canvas::PointerUp({540, 960});
    EXPECT_EQ(panelClicks->click, 1);
    panel->SetActive(false);
    EXPECT_FALSE(engine::Canvas::PointerDown({540, 960}));
}

TEST_F(CanvasTest, ButtonClicksOnlyWhileInteractableAndSliderFillsItsFraction) {
    GameObject* go = Box("button", root, {0.5f, 0.5f}, {0, 0}, {200, 100});
    go->AddComponent<engine::CanvasImage>();
    auto* button = go->AddComponent<engine::CanvasButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    engine::Canvas::PointerDown({540, 960});
    engine::Canvas::PointerUp({540, 960});
    button->SetInteractable(false);
    engine::Canvas::PointerDown({540, 960});
    engine::Canvas::PointerUp({540, 960});
    EXPECT_EQ(clicks, 1);

    GameObject* bar = Box("bar", root, {0.5f, 0.5f}, {0, 0}, {400, 40});
    GameObject* fill = GameObject::Create("fill", bar);
    fill->AddComponent<RectTransform>()->Stretch();
    auto* slider = bar->AddComponent<engine::CanvasSlider>();
    // The fill starts stretched over the whole bar and the slider narrows it through this pointer,
    // so it is set before the values.
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->maxValue = 10;
    float seen = -1;
    slider->onValueChanged = [&](float v) { seen = v; };
    slider->SetValue(25);  // clamped
    EXPECT_EQ(seen, 10);
    slider->SetValue(2.5f);
    // 2.5 of 10 is a quarter, so the fill takes 0.25 × 400 = 100 of the bar's width.
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->CanvasSpaceRect().width, 100);
}

TEST_F(CanvasTest, GridPlacesCellsRowByRowAndCentresTheBlock) {
    GameObject* grid = Box("grid", root, {0.5f, 0.5f}, {0, 0}, {500, 400});  // x 290..790, y 760..1160
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {100, 100};
    layout->spacing = {20, 10};
    layout->childAlignment = engine::CanvasAlign::UpperCenter;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Box("cell", grid, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    canvas->Refresh();
    // Four columns fit 500 (4 × 100 + 3 × 20 = 460); the block is centred: 20 left over each side.
    EXPECT_EQ(cells[0]->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{310, 1060, 100, 100}));
    // Cell 3 is three steps of 100 + 20 to the right: 310 + 360 = 670. Cell 4 wraps to the next
    // row, one step of 100 + 10 down: 1060 - 110 = 950.
    EXPECT_EQ(cells[3]->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{670, 1060, 100, 100}));
    EXPECT_EQ(cells[4]->GetComponent<RectTransform>()->CanvasSpaceRect(), (CanvasRect{310, 950, 100, 100}));

    // A fixed count overrides what the width allows: 500 still has room for four columns, but five
    // cells in two columns need three rows.
    layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    int columns = 0, rows = 0;
    layout->CellCounts(5, 500, columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 3);
}

// Bubble and Panel both write here, so their callbacks land in one sequence. It outlives the
// fixture, so a test clears it before use.
std::vector<std::string> order;

struct Bubble : engine::Component, engine::PointerListener {
    void OnPointerDown() override { order.push_back("bubble down"); }
    void OnPointerUpAsButton() override { order.push_back("bubble tap"); }
};

struct Panel : engine::Component, engine::CanvasPointerHandler {
    void OnPointerDown(engine::Vec2) override { order.push_back("panel down"); }
    void OnPointerClick(engine::Vec2) override { order.push_back("panel tap"); }
};

TEST_F(CanvasTest, RouteGivesTheSameTouchToTheWorldBoxFirstAndThenToTheCanvas) {
    GameObject::Create("camera")->AddComponent<engine::Camera>();
    GameObject* bubble = GameObject::Create("bubble");
    bubble->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
    bubble->AddComponent<Bubble>();
    GameObject* panel = Box("panel", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    panel->AddComponent<engine::CanvasImage>()->color.a = 0;
    panel->AddComponent<Panel>();
    engine::Frame::Step(1.0f / 60);  // the box stands where it is after a step

    order.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 540;  // the camera's centre: world (0, 0)
    e.button.y = 960;
    engine::PointerRoute::Handle(e);
    e.type = SDL_MOUSEBUTTONUP;
    engine::PointerRoute::Handle(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // made up from a touch: the finger events carry it
    e.type = SDL_MOUSEBUTTONDOWN;
    engine::PointerRoute::Handle(e);
    // The world box comes before the canvas for both the press and the release. The last event,
    // marked as made from a touch, must add nothing, or a second pair of downs would follow.
    EXPECT_EQ(order, (std::vector<std::string>{"bubble down", "panel down", "bubble tap", "panel tap"}));
}

}  // namespace
