/*
 * Tests AnimationPlayer on its own, without a scene object. Rig builds a player from a controller,
 * records each event with the number of the step that fired it, and supplies the activity check
 * that dispatch consults. State changes asked for through Play or a trigger are applied by the
 * next Advance, so tests request, advance and then look. The last tests compare Play with PlayOn,
 * which carries the time past a clip's end into the next clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationPlayer.h"

namespace {

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::AnimatorController;

// Frame rates and steps are powers of two so event times are exact.
AnimationClip Clip(std::string name, int frames, bool loop, std::vector<engine::AnimationEvent> events = {}) {
    AnimationClip c;
    c.name = std::move(name);
    c.frames.resize(frames);
    for (int i = 0; i < frames; ++i)
        c.frames[i].name = c.name + std::to_string(i);
    // At 8 frames per second a frame lasts 0.125 s, the default step of Rig::Advance, so each such
    // step moves one frame at speed 1.
    c.frameRate = 8;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// The handlers capture this, so a Rig has to stay where it was built: a copy's or moved rig's
// handlers would still write to the old one.
struct Rig {
    AnimationPlayer animator;
    bool active = true;
    std::vector<std::string> calls;
    int step = 0;

    explicit Rig(AnimatorController controller) {
        animator.SetController(std::make_shared<AnimatorController>(std::move(controller)));
        for (const char* f : {"Hit", "Done", "Off", "Loop"}) {
            animator.AddEventHandler(
                f, [this, f] { calls.push_back(std::string(f) + "@" + std::to_string(step)); });
        }
        // A second handler for "Off", next to the recording one: the event is both logged and
        // acted on.
        animator.AddEventHandler("Off", [this] { active = false; });
    }
    void Advance(float dt = 0.125f) {
        // Counted before advancing, so events of the first step are marked @1.
        ++step;
        // Activity is passed as a callback and not as a value, so a handler that clears the flag
        // can stop the events left in the same step.
        animator.Advance(dt, [this] { return active; });
    }
};

TEST(AnimationPlayer, EventsFireOnTheStepThatReachesTheirFrame) {
    // Frame 4 of a four-frame clip is its end, reached on step 4. The two steps after that must
    // not fire it again.
    Rig rig({{Clip("Attack", 4, false, {{2, "Hit"}, {4, "Done"}})}, {}, ""});
    for (int i = 0; i < 6; ++i)
        rig.Advance();
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"Hit@2", "Done@4"}));
}

TEST(AnimationPlayer, EventAtTheFirstFrameFiresWhenTheStatePlaysFromItsStart) {
    Rig rig({{Clip("Idle", 2, true), Clip("Swing", 4, false, {{0, "Hit"}})}, {}, ""});
    rig.Advance();
    // Requested after step 1 and applied in step 2, which also fires the event at frame 0. The
    // second request interrupts the clip after two frames and fires the event again in step 4.
    rig.animator.Play("Swing");
    rig.Advance();
    rig.Advance();
    rig.animator.Play("Swing");
    rig.Advance();
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"Hit@2", "Hit@4"}));
}

TEST(AnimationPlayer, LoopingClipFiresOncePerLoopEvenInOneLongStep) {
    Rig rig({{Clip("Spin", 2, true, {{1, "Loop"}})}, {}, ""});
    rig.Advance(1.0f);  // four loops of 0.25 s
    EXPECT_EQ(rig.calls.size(), 4u);
}

TEST(AnimationPlayer, NoEventsOnAnInactiveObject) {
    // "Off" and "Hit" share frame 1 and are dispatched in listed order, so "Off" suppresses "Hit".
    // The later steps go past frame 3, yet "Done" stays silent too.
    Rig rig({{Clip("Attack", 4, false, {{1, "Off"}, {1, "Hit"}, {3, "Done"}})}, {}, ""});
    rig.Advance();
    EXPECT_EQ(rig.calls, (std::vector<std::string>{"Off@1"}))
        << "an event that switches the object off ends dispatch";
    rig.Advance();
    rig.Advance();
    rig.Advance();
    EXPECT_EQ(rig.calls.size(), 1u);
}

TEST(AnimationPlayer, PlayTakesEffectAtTheNextUpdateFromTheStart) {
    Rig rig({{Clip("Idle", 4, true), Clip("Run", 4, true)}, {}, ""});
    rig.Advance();
    rig.Advance();
    rig.animator.Play("Run");
    EXPECT_EQ(rig.animator.CurrentClipName(), "Idle");
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.5f);
    // The step that switches the state also advances it: one frame of four gives 0.25 and sprite
    // 1, not 0.
    rig.Advance();
    EXPECT_EQ(rig.animator.CurrentClipName(), "Run");
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.25f);
    EXPECT_EQ(rig.animator.CurrentSprite()->name, "Run1");
}

TEST(AnimationPlayer, SpeedScalesPlaybackAndFinishedClipHoldsItsLastFrame) {
    Rig rig({{Clip("Attack", 4, false)}, {}, ""});
    // One step now covers 0.25 s, two of the four frames. After three steps the time is past the
    // end, but the frame index must stay at the last one, 3.
    rig.animator.speed = 2.0f;
    rig.Advance();
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.5f);
    rig.Advance();
    rig.Advance();
    EXPECT_GE(rig.animator.NormalizedTime(), 1.0f);
    EXPECT_EQ(rig.animator.CurrentSprite()->name, "Attack3");
}

TEST(AnimationPlayer, TriggerSwitchesStateOnceAndClipEndReturns) {
    // Each transition names its source, target and trigger. An empty source matches from whatever
    // state is current, and an empty trigger means the transition is taken when the clip ends.
    AnimatorController c{{Clip("Idle", 2, true), Clip("TakeHit", 2, false), Clip("Death", 2, false)},
                         {{"", "TakeHit", "TakeHit"}, {"TakeHit", "Idle", ""}, {"", "Death", "Death"}},
                         "Idle"};
    Rig rig(std::move(c));
    rig.animator.SetTrigger("TakeHit");
    EXPECT_EQ(rig.animator.CurrentClipName(), "Idle");
    rig.Advance();
    EXPECT_EQ(rig.animator.CurrentClipName(), "TakeHit");
    EXPECT_FALSE(rig.animator.IsTriggerSet("TakeHit")) << "a transition consumes its trigger";
    // The clip lasts 0.25 s and the switching step already used half of it, so this step ends it
    // and returns to Idle.
    rig.Advance();
    EXPECT_EQ(rig.animator.CurrentClipName(), "Idle") << "back once the clip has played";
    rig.animator.SetTrigger("Death");
    rig.Advance();
    rig.Advance();
    rig.Advance();
    EXPECT_EQ(rig.animator.CurrentClipName(), "Death") << "no way out of a state without transitions";
}

TEST(AnimationPlayer, UnknownStateIsIgnored) {
    Rig rig({{Clip("Idle", 2, true)}, {}, ""});
    rig.animator.Play("Nope");
    rig.Advance();
    EXPECT_EQ(rig.animator.CurrentClipName(), "Idle");
}

}  // namespace

namespace {

// A chain of swings, each started when the last one has finished (as the hero's attacks are), over
// 30 s: with PlayOn the count is the same at every step and speed, with Play a coarse step loses the
// overshoot of every swing.
int SwingsIn30Seconds(float step, float speed, bool onward) {
    Rig rig({{Clip("Swing", 3, false)}, {}, "Swing"});  // 0.375 s at speed 1
    rig.animator.speed = speed;
    int swings = 0;
    // The small margin keeps rounding in the summed time from adding one more step at the end.
    for (float t = 0; t < 30.0f - 1e-4f; t += step) {
        // The pending check keeps a finished swing from being counted again while its successor is
        // waiting to start.
        if (!rig.animator.HasPendingPlay() && rig.animator.NormalizedTime() >= 1) {
            ++swings;
            rig.animator.speed = speed;
            // With Play at a 0.1 s step, each swing takes four whole steps, 0.4 s, which makes 75
            // swings in 30 s instead of the 80 that PlayOn keeps.
            onward ? rig.animator.PlayOn("Swing") : rig.animator.Play("Swing");
        }
        rig.Advance(step);
    }
    return swings;
}

TEST(AnimationPlayer, PlayOnKeepsAChainInTimeAtAnyStep) {
    for (float speed : {1.0f, 2.5f}) {
        // 30 / 0.375 gives 80 swings at speed 1 and 200 at speed 2.5. The tolerance of one allows
        // for a swing still unfinished when time runs out.
        const int expected = static_cast<int>(30.0f * speed / 0.375f);
        for (float step : {1.0f / 120, 1.0f / 60, 1.0f / 30, 0.05f, 0.1f}) {
            SCOPED_TRACE(::testing::Message() << "step " << step << ", speed " << speed);
            EXPECT_NEAR(SwingsIn30Seconds(step, speed, true), expected, 1);
        }
    }
    // What PlayOn mends: at a step of 0.1 s a 0.375 s swing takes 0.4 s with Play.
    EXPECT_LE(SwingsIn30Seconds(0.1f, 1.0f, false), 76);
}

TEST(AnimationPlayer, PlayOnAfterAClipStillRunningOrLoopingStartsAfresh) {
    Rig rig({{Clip("Idle", 2, true), Clip("Swing", 4, false)}, {}, "Idle"});
    for (int i = 0; i < 5; ++i)
        rig.Advance();  // 2.5 loops of Idle: nothing to carry from a loop
    rig.animator.PlayOn("Swing");
    rig.Advance();
    // Just the one frame of this step; a carry from the looping clip would show as a larger value.
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.25f);
    rig.Advance();  // halfway through the swing, not past its end
    rig.animator.PlayOn("Swing");
    rig.Advance();
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.25f);
    // A Play after a PlayOn drops the carry.
    for (int i = 0; i < 5; ++i)
        rig.Advance();
    // The swing has now run 0.75 s of its 0.5 s, so there is an overshoot to carry. The Play that
    // follows must cancel it, or the next time would be above 0.25.
    rig.animator.PlayOn("Swing");
    rig.animator.Play("Swing");
    rig.Advance();
    EXPECT_FLOAT_EQ(rig.animator.NormalizedTime(), 0.25f);
}

}  // namespace
