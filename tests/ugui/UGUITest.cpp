/*
 * Checks the button, canvas scaler and animation that the game adds to the engine's widgets, in
 * simulated time. Each test starts with one new canvas and places its objects on it or beside it.
 * Presses go in through the static pointer calls of Canvas, and frames of 0.1 s let them age.
 * TearDown resets the engine, so no canvas or time scale reaches the next test.
 */
#include <gtest/gtest.h>

#include "UGUI/ButtonEx.h"
#include "UGUI/CanvasScalerEx.h"
#include "UGUI/RealAnimation.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/render/SpriteBatch.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineReset.h"

namespace {

using engine::GameObject;

class UGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<engine::Canvas>();
    }
    void TearDown() override { ResetEngine(); }
    static void Wait(float seconds) {
        // The 0.5 rounds to the nearest whole step, as a product just under a whole number would
        // lose one: 1.2 s gives 12 steps, 0.4 s gives 4.
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i)
            engine::Frame::Step(0.1f);
    }
    GameObject* root = nullptr;
    engine::Canvas* canvas = nullptr;
};

TEST_F(UGUITest, ButtonExClicksOnAShortPressAndRaisesLongPressInsteadOnAHeldOne) {
    // The limit lies above 0.4 s and no higher than 0.5 s: the first press clicks, the second
    // raises a long press and no click.
    struct Case {
        float held;
        bool interactable, longPressWithInteractable;
        int clicks, longPresses;
    } cases[] = {
        {0.4f, true, false, 1, 0},
        {0.5f, true, false, 0, 1},
        {1.2f, true, false, 0, 1},
        {0.8f, false, false, 0, 1},  // a disabled button still long-presses unless told not to
        {0.8f, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("button", root);
        go->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
        go->AddComponent<engine::CanvasImage>();
        auto* button = go->AddComponent<UGUI::ButtonEx>();
        button->SetInteractable(c.interactable);
        button->longPressWithInteractable = c.longPressWithInteractable;
        int clicks = 0, longPresses = 0;
        button->onClick.AddListener([&] { ++clicks; });
        button->OnLongPress = [&] { ++longPresses; };

        // The centre of a 1080 x 1920 screen; the button, 200 x 100 around it, covers 440 to 640
        // by 910 to 1010.
        engine::Canvas::PointerDown({540, 960});
        Wait(c.held);
        engine::Canvas::PointerUp({540, 960});
        EXPECT_EQ(clicks, c.clicks) << "held " << c.held;
        EXPECT_EQ(longPresses, c.longPresses) << "held " << c.held;
        // The cases share one spot, so the old button is removed, and a frame passes, before the
        // next is placed.
        go->Destroy();
        engine::Frame::Step(0.1f);
    }
}

TEST_F(UGUITest, ButtonExLongPressFiresWhenThePointerLeavesAndOnlyOnce) {
    GameObject* go = GameObject::Create("button", root);
    go->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    go->AddComponent<engine::CanvasImage>();
    auto* button = go->AddComponent<UGUI::ButtonEx>();
    int longPresses = 0, clicks = 0;
    button->OnLongPress = [&] { ++longPresses; };
    button->onClick.AddListener([&] { ++clicks; });
    engine::Canvas::PointerDown({540, 960});
    Wait(0.6f);
    // Leaves the button while still pressed; the later release outside must add neither a second
    // long press nor a click.
    engine::Canvas::PointerMove({10, 10});
    EXPECT_EQ(longPresses, 1);
    engine::Canvas::PointerUp({10, 10});
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(UGUITest, CanvasScalerExMatchesTheRelativelyShorterSide) {
    auto* scaler = root->AddComponent<UGUI::CanvasScalerEx>();
    // The scale is the smaller of w / 1080 and h / 1920: 1080 x 2400 gives 1 against 1.25, so the
    // width wins; 1440 x 1920 gives 1.33 against 1, so the height wins.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1080, 1920, 1, 1},     // the reference ratio matches the height
        {540, 960, 1, 0.5f},
        {1080, 2400, 0, 1},     // a tall phone: the width decides
        {1440, 1920, 1, 1},     // a tablet: the height decides
    };
    for (const Case& c : cases) {
        // Four pixels square is enough, as the screen size under test goes in through DrawAll.
        engine::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
        // The canvas learns the screen from the frame it draws; the pointer call passes it the same way.
        engine::Canvas::Reset();
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s.get());
        {
            // The inner block ends the batch before the renderer it draws with is destroyed.
            engine::SpriteBatch batch(r);
            engine::Canvas::DrawAll(batch, c.w, c.h);
        }
        SDL_DestroyRenderer(r);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->scaleFactor, c.scale) << c.w << "x" << c.h;
    }
}

TEST_F(UGUITest, RealAnimationPlaysOnRealTimeWhileTheGameIsFrozen) {
    GameObject* go = GameObject::Create("spinner");
    go->AddComponent<engine::SpriteRenderer>();
    auto* anim = go->AddComponent<engine::LegacyAnimation>();
    engine::AnimationClip clip;
    clip.name = "Spin";
    clip.frameRate = 10;
    for (int i = 0; i < 4; ++i) {
        engine::Sprite frame;
        frame.name = "f" + std::to_string(i);
        clip.frames.push_back(frame);
    }
    anim->AddClip(clip);
    anim->Play("Spin");
    go->AddComponent<UGUI::RealAnimation>();
    // At scale 0 an animation on game time would stay on f0.
    engine::Time::SetTimeScale(0);
    auto* sr = go->GetComponent<engine::SpriteRenderer>();
    // At 10 frames a second each picture lasts 0.1 s: 0.1 s in total shows f1, and 0.3 s after the
    // next step shows f3.
    engine::Frame::Step(0.1f);
    EXPECT_EQ(sr->sprite.name, "f1");
    engine::Frame::Step(0.2f);
    EXPECT_EQ(sr->sprite.name, "f3");
    // 0.45 s in total, less one round of 0.4 s, leaves 0.05 s, which falls in f0.
    engine::Frame::Step(0.15f);
    EXPECT_EQ(sr->sprite.name, "f0");  // the clip loops
}

}  // namespace
