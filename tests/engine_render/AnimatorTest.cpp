#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/app/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace {

class AnimatorOnObject : public ::testing::Test {
protected:
    void TearDown() override {
        engine::SceneManager::Reset();
        engine::Routines::Reset();
        engine::Tweens::Reset();
        engine::Frame::ResetHooks();
        engine::Time::Reset();
    }
};

TEST_F(AnimatorOnObject, ShowsFramesAndStopsEventsOnceItsObjectIsOff) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimationClip clip;
    clip.name = "Hit";
    clip.frames.resize(4);
    for (int i = 0; i < 4; ++i)
        clip.frames[i].name = "f" + std::to_string(i);
    clip.frameRate = 8;
    clip.loop = false;
    // An effect switching itself off at its clip's end, with one more event on that frame.
    clip.events = {{1, "Flash"}, {3, "DestroySelf"}, {3, "Flash"}};
    controller->states.push_back(clip);

    auto* go = engine::GameObject::Create("effect");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);
    std::vector<std::string> calls;
    animator->AddEventHandler("Flash", [&] { calls.push_back("flash"); });
    animator->AddEventHandler("DestroySelf", [&] {
        calls.push_back("off");
        go->SetActive(false);
    });

    engine::Frame::Step(0.125f);
    EXPECT_EQ(sr->sprite.name, "f1");
    engine::Frame::Step(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash", "off"}));
    EXPECT_FALSE(go->ActiveSelf());

    // Back from the pool: it plays again from where the clip is asked to start.
    calls.clear();
    go->SetActive(true);
    animator->Play("Hit");
    engine::Frame::Step(0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash"}));
}

}  // namespace
