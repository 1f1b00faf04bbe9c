/*
 * Checks when coroutine routines start, resume and end. The routines append to a log or raise a
 * counter, often with the frame number, while the tests step frames and compare. A routine runs at
 * once up to its first wait when started, so a counter stands one ahead of the frames stepped.
 * Routines belong to the host component and end with it.
 */
#include <gtest/gtest.h>

#include "engine_scene/SceneTestSupport.h"

using engine::GameObject;
using engine::Routine;

namespace {

struct Host : engine::Component {};

Routine CountFrames(int& ticks) {
    // Has no end of its own, so it goes on until its host or the engine stops it. The counter is
    // held by reference and must live as long as the routine is stepped.
    for (;;) {
        ++ticks;
        co_await engine::NextFrame();
    }
}

Routine Steps(std::vector<std::string>& log, bool& flag) {
    log.push_back("begin");
    co_await engine::NextFrame();
    log.push_back("frame " + std::to_string(engine::Time::FrameCount()));
    co_await engine::WaitSeconds(0.5f);
    log.push_back("half second at " + std::to_string(engine::Time::FrameCount()));
    co_await engine::WaitUntil([&] { return flag; });
    log.push_back("flag at " + std::to_string(engine::Time::FrameCount()));
    co_await engine::EndOfFrame();
    log.push_back("end of frame " + std::to_string(engine::Time::FrameCount()));
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner");
    co_await engine::NextFrame();
    log.push_back("inner done");
}

Routine Outer(std::vector<std::string>& log) {
    co_await Inner(log);
    log.push_back("outer done");
}

}  // namespace

class Routines : public SceneTest {
protected:
    // Made while the fixture is constructed, after the SceneTest base and before SetUp runs.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

TEST_F(Routines, WaitsResumeOnTheRightFrames) {
    bool flag = false;
    host->StartRoutine(Steps(log, flag));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    Step();    // frame 1
    Step(30);  // frames 2..31: 0.5 s after frame 1 is frame 31
    EXPECT_EQ(log.back(), "half second at 31");
    // Frames 32 and 33 pass with the flag down, so the wait ends in frame 34. The end-of-frame
    // wait then finishes within that same frame.
    Step(2);
    flag = true;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "frame 1", "half second at 31", "flag at 34",
                                             "end of frame 34"}));
    EXPECT_EQ(engine::Routines::Count(), 0);
}

TEST_F(Routines, StoppedWhenTheComponentIsDisabledOrDestroyed) {
    int ticks = 0;
    host->StartRoutine(CountFrames(ticks));
    Step(2);
    EXPECT_EQ(ticks, 3);
    host->SetEnabled(false);
    host->SetEnabled(true);  // re-enabling does not bring it back
    Step(2);
    EXPECT_EQ(ticks, 3);

    // The new routine ticks once on starting, from 3 to 4. Destroy comes before its next resume,
    // so the count stays there.
    host->StartRoutine(CountFrames(ticks));
    host->Owner().Destroy();
    Step(2);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(engine::Routines::Count(), 0);
}

TEST_F(Routines, RefusedOnAnInactiveObject) {
    int ticks = 0;
    host->Owner().SetActive(false);
    // CountFrames would tick at once if it ran, so 0 shows that calling it only creates the
    // routine and that the refused start leaves its body untouched.
    EXPECT_FALSE(host->StartRoutine(CountFrames(ticks)));
    EXPECT_EQ(ticks, 0);
}

TEST_F(Routines, ScaledAndRealSeconds) {
    int scaled = 0, real = 0;
    host->Invoke([&] { ++scaled; }, 1.f);
    // The lambda is a temporary that is gone after this statement. What the routine needs is
    // passed as a parameter, which the coroutine keeps; a capture would dangle after the first
    // wait.
    host->StartRoutine([](int& n) -> Routine {
        co_await engine::WaitRealSeconds(1.f);
        ++n;
    }(real));
    engine::Time::SetTimeScale(0.5f);
    // Sixty steps are one real second but only half a scaled one, so the Invoke needs sixty more.
    Step(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    Step(60);
    EXPECT_EQ(scaled, 1);
}

TEST_F(Routines, NestedRoutineRunsInPlace) {
    host->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    Step();
    // The outer routine goes on in the frame in which the inner one ends; the return costs no
    // extra frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner done", "outer done"}));
}

TEST_F(Routines, RoutineThatStopsItsOwnerEndsCleanly) {
    int ticks = 0;
    host->StartRoutine([](Host* h, int& n) -> Routine {
        co_await engine::NextFrame();
        ++n;
        h->SetEnabled(false);
        ++n;  // still runs: the stop takes effect at the next wait
        co_await engine::NextFrame();
        ++n;
    }(host, ticks));
    Step(3);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, ExceptionEndsOnlyThatRoutine) {
    int ticks = 0;
    host->StartRoutine([]() -> Routine {
        co_await engine::NextFrame();
        throw std::runtime_error("boom");
    }());
    host->StartRoutine(CountFrames(ticks));
    Step(2);
    EXPECT_EQ(ticks, 3);
    // The one left is the counter; the routine that threw has been removed.
    EXPECT_EQ(engine::Routines::Count(), 1);
}

TEST_F(Routines, AWaitKeptAndAwaitedAgainCountsFromEachAwait) {
    // Managers make their intervals once, at start-up, and wait on them in a loop.
    bool flag = false;
    host->StartRoutine([](engine::WaitAwaiter interval, engine::WaitAwaiter flagged,
                          std::vector<std::string>& log) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await interval;
            log.push_back("interval at " + std::to_string(engine::Time::FrameCount()));
        }
        for (int i = 0; i < 2; ++i) {
            co_await flagged;
            log.push_back("flag at " + std::to_string(engine::Time::FrameCount()));
        }
    }(engine::WaitSeconds(0.5f), engine::WaitUntil([&] { return flag; }), log));
    Step(62);
    // The flag rises after frame 62, so the first wait ends in 63. The second finds it already
    // true and still takes until the next frame, 64.
    flag = true;
    Step(3);
    EXPECT_EQ(log,
              (std::vector<std::string>{"interval at 30", "interval at 60", "flag at 63", "flag at 64"}));
}
