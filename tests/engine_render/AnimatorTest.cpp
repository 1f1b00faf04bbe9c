/*
 * Tests the Animator component inside a scene, where frame steps drive it and its object can be
 * switched off and on as a pool does. Controllers are built by hand with 8 frames per second, so a
 * 0.125 s step moves one animation frame. The tests follow the clip's frame into the
 * SpriteRenderer, check that state and triggers are reset on reactivation, and check when other
 * components see a newly requested clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineReset.h"

namespace {

class AnimatorOnObject : public ::testing::Test {
protected:
    void TearDown() override { ResetEngine(); }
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
        // Switches the object off from inside event dispatch, so the "Flash" listed after it on
        // the same frame must not run.
        go->SetActive(false);
    });

    engine::Frame::Step(0.125f);
    EXPECT_EQ(sr->sprite.name, "f1");
    // Two frames in one step, from frame 1 to frame 3, where both remaining events lie.
    engine::Frame::Step(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash", "off"}));
    EXPECT_FALSE(go->ActiveSelf());

    // Back from the pool: it plays again from where the clip is asked to start.
    calls.clear();
    go->SetActive(true);
    // Asks for the state that was already current, so it must restart: the single step then
    // reaches frame 1 and fires its "Flash" once more.
    animator->Play("Hit");
    engine::Frame::Step(0.125f);
    EXPECT_EQ(calls, (std::vector<std::string>{"flash"}));
}

TEST_F(AnimatorOnObject, CopyBackFromThePoolStartsInTheDefaultStateWithNoTriggers) {
    // An enemy that died, went back to its pool and comes out again.
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"Idle", "Death"}) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.frames.resize(2);
        clip.frames[0].name = clip.frames[1].name = name;
        clip.frameRate = 8;
        clip.loop = clip.name == "Idle";
        controller->states.push_back(clip);
    }
    // Death can be entered from whatever state is current, but TakeHit leads only out of Idle.
    // While the enemy is in Death nothing consumes TakeHit, so it is still set when the object is
    // switched off.
    controller->transitions = {{"", "Death", "Death"}, {"Idle", "Idle", "TakeHit"}};
    auto* go = engine::GameObject::Create("enemy");
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(controller);

    animator->SetTrigger("Death");
    // Twice the clip's 0.25 s, so the enemy is in Death with the clip played out.
    engine::Frame::Step(0.5f);
    ASSERT_EQ(animator->CurrentClipName(), "Death");
    animator->SetTrigger("TakeHit");  // a last hit the dead body ignores
    go->SetActive(false);
    // No frame runs between off and on, so the reset has to come from the activity change itself.
    go->SetActive(true);
    engine::Frame::Step(0.125f);
    EXPECT_EQ(animator->CurrentClipName(), "Idle");
    // One step of 0.125 s in a clip of 0.25 s gives 0.5. A larger value would mean that time from
    // before the reset was kept.
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4) << "from the start of the default state";
    EXPECT_FALSE(animator->IsTriggerSet("TakeHit"));
    EXPECT_EQ(sr->sprite.name, "Idle");
}

// Asks for the next clip in its update when the current one has ended.
struct Swinger : engine::Component {
    // Has to be set before the first frame, since OnUpdate uses it without a check.
    engine::Animator* animator = nullptr;
    std::vector<std::string> seen;
    void OnUpdate() override {
        // Recorded before any request, so an entry shows the clip this update found and not the
        // one it asks for.
        seen.push_back(animator->CurrentClipName());
        if (animator->NormalizedTime() < 1) return;
        const std::string next = animator->CurrentClipName() == "A" ? "B" : "A";
        animator->Play(next);
    }
};

TEST_F(AnimatorOnObject, ClipAskedForDuringAFrameIsSeenAtTheNextUpdateInAnyComponentOrder) {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* name : {"A", "B"}) {
        engine::AnimationClip clip;
        clip.name = name;
        clip.frames.resize(2);
        clip.frameRate = 8;  // 0.25 s
        clip.loop = false;
        controller->states.push_back(clip);
    }
    // Runs the same check with the animator added before and after the Swinger, so the result
    // cannot depend on which component comes first on the object.
    for (bool animatorFirst : {true, false}) {
        auto* go = engine::GameObject::Create("hero");
        engine::Animator* animator = nullptr;
        if (animatorFirst) animator = go->AddComponent<engine::Animator>();
        auto* swinger = go->AddComponent<Swinger>();
        if (!animatorFirst) animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        swinger->animator = animator;
        // Updates see A at 0, 0.125 and 0.25 s, and the third asks for B. The same frame then
        // starts B and advances it by 0.125 s, so B needs only two updates to be found ended, and
        // the sixth sees A again.
        for (int i = 0; i < 6; ++i)
            engine::Frame::Step(0.125f);
        // A plays 0.25 s; the update that finds it ended asks for B, and the next one sees B.
        EXPECT_EQ(swinger->seen, (std::vector<std::string>{"A", "A", "A", "B", "B", "A"}))
            << (animatorFirst ? "animator first" : "animator last");
        go->Destroy();
        // A frame of zero length lets the engine process the destroyed object without moving time
        // before the second variant starts.
        engine::Frame::Step(0.0f);
    }
}

}  // namespace
