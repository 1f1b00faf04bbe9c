/*
 * Tests 2D triggers, gravity and pointer taps by placing boxes in a scene and stepping frames.
 * Probe and Tappable components turn callbacks into text lines in the fixture's log, so a test
 * compares both which callbacks came and in what order. Changes to position, tag or enabled state
 * are made between steps or inside a callback, and the following step shows their effect on
 * contacts. Point queries and taps go straight to PhysicsWorld.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerListener.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineReset.h"

namespace {

using engine::BoxCollider2D;
using engine::GameObject;
using Log = std::vector<std::string>;

// Writes "<object> enter <other's tag>" and runs an optional reaction to each enter.
class Probe : public engine::Component, public engine::TriggerListener {
public:
    Probe(Log& log, std::function<void(BoxCollider2D&)> onEnter = {})
        : log_(log), onEnter_(std::move(onEnter)) {}
    void OnTriggerEnter2D(BoxCollider2D& other) override {
        // Logged before the reaction runs, so a reaction that switches a box off cannot hide the
        // enter that caused it.
        log_.push_back(Owner().Name() + " enter " + other.Owner().Tag());
        if (onEnter_) onEnter_(other);
    }
    void OnTriggerExit2D(BoxCollider2D& other) override {
        log_.push_back(Owner().Name() + " exit " + other.Owner().Tag());
    }

private:
    // Held by reference: the log must outlive the component.
    Log& log_;
    std::function<void(BoxCollider2D&)> onEnter_;
};

class Triggers : public ::testing::Test {
protected:
    // The fixed step equals the frame length used by Step, so that one frame stands for one
    // physics step.
    void SetUp() override { engine::Time::SetFixedDeltaTime(0.02f); }
    // Runs while the fixture's log still exists, which matters because the probes refer to it.
    void TearDown() override { ResetEngine(); }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine::Frame::Step(0.02f);
    }
    // The box keeps its default size of 1×1, so two of them on the same y overlap when their x
    // differ by less than 1. Without a probe the object still takes part in contacts but logs
    // nothing.
    GameObject* Box(const std::string& name, const std::string& tag, float x, float y = 0,
                    bool probe = true) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->SetPosition({x, y, 0});
        go->AddComponent<BoxCollider2D>();
        if (probe) go->AddComponent<Probe>(log);
        return go;
    }
    Log log;
};

TEST_F(Triggers, EnterAndExitComeInPairsWithTheOtherSidesTag) {
    GameObject* hero = Box("hero", "Player", 0);
    GameObject* enemy = Box("enemy", "Enemy", 5);
    Step();
    EXPECT_TRUE(log.empty());
    enemy->SetPosition({0.5f, 0, 0});
    // Three steps but one enter per side: a contact that lasts is not reported again.
    Step(3);
    EXPECT_EQ(log, (Log{"hero enter Enemy", "enemy enter Player"}));
    log.clear();
    // The tag changes while the boxes still touch. The exit carries the new tag, so it is read
    // when the callback runs and not remembered from the enter.
    enemy->SetTag("DeadEnemy");
    enemy->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(log, (Log{"hero exit DeadEnemy", "enemy exit Player"}));
    (void)hero;
}

TEST_F(Triggers, ABoxSwitchedOffInACallbackDropsTheContactsAlreadyQueued) {
    // One swing hits one enemy: the box goes off on its first contact although it overlaps two.
    GameObject* hero = GameObject::Create("hero");
    auto* attack = hero->AddComponent<BoxCollider2D>();
    // Switching the box off here happens in the middle of dispatch, with the second enemy's
    // contact still waiting. That contact must yield neither an enter nor an exit.
    hero->AddComponent<Probe>(log, [&](BoxCollider2D&) { attack->SetEnabled(false); });
    Box("a", "Enemy", 0.2f, 0, false);
    Box("b", "Enemy", -0.2f, 0, false);
    Step();
    EXPECT_EQ(log, (Log{"hero enter Enemy", "hero exit Enemy"}))
        << "the exit only for the contact that entered";
    Step(3);
    EXPECT_EQ(log.size(), 2u) << "nothing more while the box is off";

    // The next swing switches it on again inside the same enemies: a new enter.
    log.clear();
    // The enemies have not moved, so the new enter comes from the box being switched on and not
    // from any motion. The reaction then switches it off again.
    attack->SetEnabled(true);
    Step();
    EXPECT_EQ(log, (Log{"hero enter Enemy", "hero exit Enemy"}));
}

TEST_F(Triggers, ABoxSwitchedOffBeforeTheStepMeetsNothing) {
    GameObject* hero = Box("hero", "Player", 0);
    Box("enemy", "Enemy", 0.3f);
    hero->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, SwitchingAnObjectOffEndsItsContactsAndOnAgainRestartsThem) {
    GameObject* cleaner = Box("cleaner", "Untagged", 0);
    GameObject* enemy = Box("enemy", "DeadEnemy", 0.1f, 0, false);
    Step();
    EXPECT_EQ(log, (Log{"cleaner enter DeadEnemy"}));
    // Only the cleaner has a probe, so its exit shows that the remaining side is told when the
    // other object goes inactive.
    enemy->SetActive(false);
    Step();
    EXPECT_EQ(log, (Log{"cleaner enter DeadEnemy", "cleaner exit DeadEnemy"}));
    // Retagged while inactive, so the next enter must report the tag as it is at that moment.
    enemy->SetTag("Enemy");
    enemy->SetActive(true);
    Step();
    EXPECT_EQ(log.back(), "cleaner enter Enemy");
    (void)cleaner;
}

TEST_F(Triggers, OffsetSizeAndScalePlaceTheBox) {
    struct Case {
        float enemyX;
        float scale;
        bool touches;
    };
    // The probe's box is 1×1 around its centre, offset 2 to the right: it spans x 1.5..2.5 (scaled about
    // the object). The enemy box spans enemyX ± 0.5.
    const Case cases[] = {
        {2.0f, 1, true}, {0.9f, 1, false}, {3.2f, 1, false}, {4.6f, 2, true}, {0.0f, 2, false}};
    for (const auto& c : cases) {
        log.clear();
        GameObject* probe = Box("probe", "Player", 0);
        probe->SetLocalScale({c.scale, c.scale, 1});
        auto* box = probe->GetComponent<BoxCollider2D>();
        box->SetOffset({2, 0});
        Box("enemy", "Enemy", c.enemyX, 0, false);
        Step();
        EXPECT_EQ(!log.empty(), c.touches) << "enemy at " << c.enemyX << " scale " << c.scale;
        // Clears the scene and the physics world within the loop, so boxes of one case cannot
        // touch those of the next.
        engine::SceneManager::Reset();
        engine::PhysicsWorld::Reset();
    }
}

TEST_F(Triggers, GravityIsOffUntilABodyAsksForIt) {
    GameObject* sword = Box("sword", "Untagged", 0, 5);
    auto* rb = sword->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    // Centred at -6 with height 4, the ground spans y -8..-4.
    Box("ground", "Ground", 0, -6, false)->GetComponent<BoxCollider2D>()->SetSize({20, 4});
    Step(10);
    EXPECT_FLOAT_EQ(sword->Position().y, 5.0f);
    rb->SetGravityScale(50);
    float before = 5;
    // The limit of 100 steps turns a contact that never comes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 100 && log.empty(); ++i) {
        // Keeps the height from before each step, so after the loop it holds the last position
        // without contact.
        before = sword->Position().y;
        Step();
    }
    EXPECT_EQ(log, (Log{"sword enter Ground"}));
    // The ground's top is at -4 and the sword's box reaches 0.5 below it: the enter comes in the very
    // step that brings the box onto the ground.
    EXPECT_GT(before, -3.5f);
    EXPECT_LT(sword->Position().y, -3.5f);

    // Moved from code, the body goes with the object.
    rb->SetGravityScale(0);
    // The speed gained in the fall would otherwise carry the body on, and the check could not tell
    // it from a lost SetPosition.
    rb->SetVelocity({0, 0});
    sword->SetPosition({0, 20, 0});
    Step();
    EXPECT_NEAR(sword->Position().y, 20.0f, 1e-3f);
    EXPECT_EQ(log.back(), "sword exit Ground");
}

TEST_F(Triggers, PointQueryFindsOnlySwitchedOnBoxesUnderIt) {
    GameObject* bubble = Box("bubble", "Untagged", 2, 1, false);
    Box("other", "Untagged", 8, 1, false);
    Step();
    auto at = [](float x, float y) { return engine::PhysicsWorld::OverlapPoint({x, y}); };
    // The bubble spans x 1.5..2.5 and y 0.5..1.5, so this point is inside it and far from the
    // other box.
    ASSERT_EQ(at(2.3f, 0.8f).size(), 1u);
    EXPECT_EQ(&at(2.3f, 0.8f)[0]->Owner(), bubble);
    EXPECT_TRUE(at(3, 1).empty()) << "just past its edge";
    bubble->SetActive(false);
    // No step in between: the query itself must leave out an inactive object.
    EXPECT_TRUE(at(2.3f, 0.8f).empty());
}

// A bubble that counts its taps.
class Tappable : public engine::Component, public engine::PointerListener {
public:
    explicit Tappable(Log& log) : log_(log) {}
    void OnPointerDown() override { log_.push_back(Owner().Name() + " down"); }
    void OnPointerUpAsButton() override { log_.push_back(Owner().Name() + " tap"); }

private:
    Log& log_;
};

TEST_F(Triggers, TapIsAPressAndAReleaseOverTheSameBox) {
    GameObject* front = Box("front", "Untagged", 0, 0, false);
    front->AddComponent<Tappable>(log);
    GameObject* back = Box("back", "Untagged", 0.5f, 0, false);
    // The boxes span x -0.5..0.5 and 0..1, so they share 0..0.5. With z 1 the second lies behind
    // the first.
    back->SetPosition({0.5f, 0, 1});
    back->AddComponent<Tappable>(log);
    Step();
    struct Case {
        engine::Vec2 down, up;
        Log expected;
    };
    // A press alone logs "down"; a tap also needs the release over the box that took the press. A
    // release over a box that was never pressed logs nothing.
    const Case cases[] = {
        {{-0.3f, 0}, {-0.2f, 0.1f}, {"front down", "front tap"}},
        {{0.2f, 0}, {0.2f, 0}, {"front down", "front tap"}},  // both under it: the one nearer the camera
        {{0.8f, 0}, {0.8f, 0}, {"back down", "back tap"}},
        {{-0.3f, 0}, {5, 0}, {"front down"}},  // dragged off before the release
        {{5, 0}, {-0.3f, 0}, {}},
    };
    for (const Case& c : cases) {
        log.clear();
        engine::PhysicsWorld::PointerDown(c.down);
        engine::PhysicsWorld::PointerUp(c.up);
        EXPECT_EQ(log, c.expected) << "down at " << c.down.x << ", up at " << c.up.x;
    }
    log.clear();
    engine::PhysicsWorld::PointerDown({-0.3f, 0});
    // Same point for press and release, so only the inactive object can prevent the tap.
    front->SetActive(false);
    engine::PhysicsWorld::PointerUp({-0.3f, 0});
    EXPECT_EQ(log, (Log{"front down"})) << "a box switched off meanwhile is not tapped";
}

}  // namespace
