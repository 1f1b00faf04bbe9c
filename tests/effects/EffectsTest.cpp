/*
 * Runs pooled and free-standing visual effects frame by frame and checks when they end and what
 * state they leave behind. The fixture registers the templates and builds a pool manager with one
 * copy per pooled effect. Tests release a copy, start it, advance the frames with Run and look at
 * it again. A pooled effect ends by switching itself off, which frees its copy for the next
 * release, while the orb is instantiated outside the pools and destroys itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Effect/ClipEffects.h"
#include "Effect/EffectTemplates.h"
#include "Effect/TextEffects.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "engine/render/Animator.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Template.h"
#include "engine_scene/SceneTestSupport.h"

namespace {

using Effect::EffectTemplates;
using engine::GameObject;
using engine::Template;
using SystemModule::PoolSystem::Pool;
using SystemModule::PoolSystem::PoolManager;

class Effects : public SceneTest {
protected:
    // Templates are registered first because the pool entries store their addresses.
    void SetUp() override {
        EffectTemplates::Register();
        GameObject* host = GameObject::Create("PoolManager");
        // The host is switched off before the component is added, so the manager does not wake
        // with an empty effect list. It is switched on once the list is full.
        host->SetActive(false);
        auto* m = host->AddComponent<PoolManager>();
        for (auto key : {EffectTemplates::DamageText, EffectTemplates::FloatText, EffectTemplates::TakeItemText,
                         EffectTemplates::LvUpEffect, EffectTemplates::HealthStrip, EffectTemplates::Blood,
                         EffectTemplates::SlashHit, EffectTemplates::TakeHit, EffectTemplates::TapEffect})
            m->effects.emplace_back(&Template::Get(key), 1);
        host->SetActive(true);
    }
    // The scene goes first, because its pools still point at the templates that are reset after
    // it.
    void TearDown() override {
        SceneTest::TearDown();
        Template::Reset();
        Core::EventSystem::Events::Reset();
    }
    static void Run(float seconds) {
        // Rounds to whole frames at 60 per second, so 0.4 seconds gives 24 steps. Adding 0.5 keeps
        // a product just below a whole number from losing a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine::Frame::Step(1.0f / 60);
    }
};

TEST_F(Effects, EachPooledEffectSwitchesItselfOffInTimeAndItsCopyComesBackClean) {
    struct Case {
        std::string_view key;
        float seconds;  // how long it shows
        std::function<void(GameObject&)> start;
    } cases[] = {
        {EffectTemplates::DamageText, 1.0f,
         [](GameObject& o) { o.GetComponent<Effect::DamageText>()->Init("1.5k", {1, 2}, false, 1); }},
        {EffectTemplates::FloatText, 0.6f, [](GameObject& o) { o.GetComponent<Effect::FloatText>()->Init("能量-1", 1, 1); }},
        {EffectTemplates::TakeItemText, 1.3f,
         [](GameObject& o) { o.GetComponent<Effect::TakeItemText>()->Begin("+12<sprite=0>", 1); }},
        {EffectTemplates::LvUpEffect, 2.5f, [](GameObject& o) { o.GetComponent<Effect::LvUpEffect>()->Begin("升级"); }},
        {EffectTemplates::HealthStrip, 0.5f,
         [](GameObject& o) { o.GetComponent<Effect::HealthStripEffect>()->Init(0.4f, 0.7f); }},
        {EffectTemplates::Blood, 0.2f, [](GameObject&) {}},
        {EffectTemplates::SlashHit, 0, [](GameObject&) {}},  // 0: as long as its clip
        {EffectTemplates::TakeHit, 0, [](GameObject&) {}},
        {EffectTemplates::TapEffect, 0, [](GameObject&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        const Template& t = Template::Get(c.key);
        GameObject* copy = PoolManager::Release(t, engine::Vec3{2, 1, 0});
        auto* text = copy->GetComponentInChildren<engine::WorldText>();
        // Taken before the effect starts, so it is the clean size the copy must have again at the
        // end. Effects without a text skip these checks.
        const float size = text ? text->FontSize() : 0;
        float shortest = c.seconds, longest = c.seconds;
        if (c.seconds == 0) {
            // The clip that plays is not assumed: the effect must still show just before the
            // shortest clip could end and be off after the longest one.
            const auto* clips = copy->GetComponent<engine::Animator>()->Controller();
            shortest = 1e9f;
            for (const auto& clip : clips->states) {
                shortest = std::min(shortest, clip.Length());
                longest = std::max(longest, clip.Length());
            }
        }
        c.start(*copy);
        // With 1.0 second this runs 54 frames and expects the copy on, then 12 more to 1.1 seconds
        // and expects it off. The margin of 0.1 seconds on either side absorbs frame rounding.
        Run(shortest - 0.1f);
        EXPECT_TRUE(copy->ActiveSelf()) << "still showing just before its end";
        Run(longest - shortest + 0.2f);
        EXPECT_FALSE(copy->ActiveSelf()) << "off after its end";
        if (text) {
            EXPECT_EQ(text->Alpha(), 1);
            EXPECT_EQ(text->FontSize(), size);
        }
        // The pool holds one copy, so getting the same pointer and a size of 1 shows that it was
        // reused and the pool did not grow.
        EXPECT_EQ(PoolManager::Release(t), copy) << "the freed copy is handed out again";
        EXPECT_EQ(PoolManager::Find(t)->RuntimeSize(), 1);
        copy->SetActive(false);
    }
}

TEST_F(Effects, DamageNumbersGrowToTheirScaledSizeAndTakeTheOutlineOfTheirKind) {
    struct Case {
        bool isSkill;
        // Size is 6 times the scale. The pool's single copy serves the three cases in turn, so a
        // scale that built up would give 6 × 1.5 × 2 = 18 in the last one instead of 12.
        float scale, size;
    } cases[] = {{false, 1, 6}, {true, 1.5f, 9}, {false, 2, 12}};
    for (const Case& c : cases) {
        GameObject* copy = PoolManager::Release(Template::Get(EffectTemplates::DamageText), engine::Vec3{0, 0, 0});
        auto* damage = copy->GetComponent<Effect::DamageText>();
        auto* text = copy->GetComponent<engine::WorldText>();
        damage->Init("<sprite=9>120", {1, 2}, c.isSkill, c.scale);
        Run(0.4f);  // grown and jumped; waiting before the fade
        EXPECT_NEAR(text->FontSize(), c.size, 1e-4f);
        EXPECT_EQ(text->outlineColor, c.isSkill ? damage->skillColor : damage->attackColor);
        // Released at the origin, the number must have settled by now on the point given to Init.
        EXPECT_NEAR(copy->Position().x, 1, 1e-4f);
        EXPECT_NEAR(copy->Position().y, 2, 1e-4f);
        // Brings the total to 1.1 seconds, just past the one second a damage number shows.
        Run(0.7f);
        EXPECT_FALSE(copy->ActiveSelf());
    }
}

TEST_F(Effects, HealthStripFallsAndReturnsToItsPlace) {
    GameObject* bar = GameObject::Create("Bar");
    GameObject* strip = PoolManager::Release(Template::Get(EffectTemplates::HealthStrip), bar);
    auto* rt = strip->GetComponent<engine::RectTransform>();
    // Set after the release and before Init, so this is the place the strip has to come back to.
    // Without that return, a reused strip would start from where the last one fell.
    rt->anchoredPosition = {5, 0};
    strip->GetComponent<Effect::HealthStripEffect>()->Init(0.25f, 0.5f);
    Run(0.3f);
    EXPECT_LT(rt->anchoredPosition.y, -10) << "dropping";
    Run(0.3f);
    EXPECT_FALSE(strip->ActiveSelf());
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{5, 0}));
}

TEST_F(Effects, OrbFliesToItsTargetThenRunsTheCallbackAndGoes) {
    struct Case {
        engine::Vec3 from;
        // The flight time is distance over speed: 3 units at 5 per second take 0.6 seconds.
        float landsBy;
    } cases[] = {{{3, 0, 0}, 0.6f}, {{0, 0, 0}, 0}};  // one already on its target lands at once
    for (const Case& c : cases) {
        GameObject* orb = engine::Instantiate(Template::Get(EffectTemplates::ReincarnationBall), c.from, 0);
        // Reads as false once the object is destroyed, which the raw pointers cannot tell; they
        // must not be used after that point.
        engine::Ref<GameObject> alive(orb);
        int called = 0;
        auto* ball = orb->GetComponent<Effect::ReincarnationBall>();
        ball->Init({0, 0, 0}, 5, [&] { ++called; });
        const engine::AnimationClip* land = orb->GetComponent<engine::Animator>()->Controller()->Find("Land");
        // The extra 0.05 seconds let the arrival register. The callback must not have run yet, so
        // the landing clip has to last longer than this margin.
        Run(c.landsBy + 0.05f);
        EXPECT_FALSE(ball->isMove) << "arrived";
        EXPECT_EQ(called, 0);
        Run(land->Length());
        EXPECT_EQ(called, 1) << "the landing clip ran the callback";
        Run(0.1f);
        EXPECT_FALSE(alive) << "the orb destroys itself after landing";
    }
}

}  // namespace
