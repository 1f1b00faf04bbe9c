/*
 * Shows reward videos through ADManager on the local ad SDK and checks which callbacks run and in
 * what order. Each show gets three callbacks that write into an Outcome, so a result reads as a
 * list such as none, finish. Callbacks are expected only after a following frame, so tests step at
 * least once after a show or a close before looking for them.
 */
#include "BattleTestSupport.h"
#include "SystemModule/ADManager.h"
#include "UI/Library/MessageTip.h"

namespace {

using SystemModule::ADManager;

// What one show ran, in order.
struct Outcome {
    std::vector<std::string> calls;
    ADManager::Action Reward() {
        // The callback holds a pointer to this Outcome, which therefore must outlive the show and
        // stay where it is.
        return [this] { calls.push_back("reward"); };
    }
    ADManager::Action Finish() {
        return [this] { calls.push_back("finish"); };
    }
    ADManager::Action NoReward() {
        return [this] { calls.push_back("none"); };
    }
};

class AdvertTest : public BattleTest {
protected:
    AdvertTest() { withPopups = true; }
    void SetUp() override {
        BattleTest::SetUp();
        Step(1);
        ads = ADManager::Instance();
        ASSERT_NE(ads, nullptr);
        Advance(0.2f);  // the first video has loaded
    }
    // Passes on ShowAD's answer, which is false when another video is already playing.
    bool Show(Outcome& o) { return ads->ShowAD(o.Reward(), o.Finish(), o.NoReward()); }
    ADManager* ads = nullptr;
};

TEST_F(AdvertTest, NoVideoReadyRunsNoRewardThenFinishAtTheEndOfTheFrame) {
    adSdk->SetSettings({.noVideo = true});
    Outcome o;
    Show(o);
    // Even a show that cannot start runs nothing inside the call itself.
    EXPECT_TRUE(o.calls.empty());
    Step(1);
    EXPECT_EQ(o.calls, (std::vector<std::string>{"none", "finish"}));
    EXPECT_TRUE(GlobalUI::MessageTip()->IsShown());
}

TEST_F(AdvertTest, AWatchedVideoRewardsOnceAndASecondCloseRewardsNothing) {
    Outcome o;
    Show(o);
    EXPECT_TRUE(adSdk->IsShowing());
    // Long enough to outlast the video, unlike the 0.5 seconds of the early close below.
    Advance(1.2f);
    adSdk->Close();
    Step(1);
    EXPECT_EQ(o.calls, (std::vector<std::string>{"reward", "finish"}));
    adSdk->Close();
    Step(2);
    EXPECT_EQ(o.calls.size(), 2u);
}

TEST_F(AdvertTest, ClosingBeforeTheEndEarnsNothing) {
    Outcome o;
    Show(o);
    Advance(0.5f);
    adSdk->Close();
    Step(1);
    EXPECT_EQ(o.calls, (std::vector<std::string>{"none", "finish"}));
}

TEST_F(AdvertTest, AFailedPlayTipsAndTheNextGoodShowDoesNot) {
    adSdk->SetSettings({.failPlay = true, .videoSeconds = 1, .reloadSeconds = 0.1f});
    Outcome failed;
    Show(failed);
    Step(2);
    EXPECT_EQ(failed.calls, (std::vector<std::string>{"none", "finish"}));
    EXPECT_TRUE(GlobalUI::MessageTip()->IsShown());
    Advance(3.5f);  // the tip has gone
    ASSERT_FALSE(GlobalUI::MessageTip()->IsShown());
    // The settings are replaced as a whole, so leaving out failPlay puts it back to its default.
    adSdk->SetSettings({.videoSeconds = 1, .reloadSeconds = 0.1f});
    Advance(0.3f);
    Outcome good;
    Show(good);
    Advance(1.2f);
    adSdk->Close();
    Step(1);
    EXPECT_EQ(good.calls, (std::vector<std::string>{"reward", "finish"}));
    EXPECT_FALSE(GlobalUI::MessageTip()->IsShown());
}

TEST_F(AdvertTest, ASecondShowDuringAVideoIsRefusedAndTheFirstKeepsItsReward) {
    Outcome first, second;
    EXPECT_TRUE(Show(first));
    EXPECT_FALSE(Show(second));
    Step(1);
    // A refused show still gets its callbacks, so its caller is not left waiting.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"none", "finish"}));
    Advance(1.2f);
    adSdk->Close();
    Step(1);
    EXPECT_EQ(first.calls, (std::vector<std::string>{"reward", "finish"}));
    // Closing the first video must not run the callbacks of the refused show again.
    EXPECT_EQ(second.calls.size(), 2u);
}

}  // namespace
