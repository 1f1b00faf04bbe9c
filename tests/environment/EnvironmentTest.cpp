/*
 * Tests the scrolling backdrop, its recycled ground tiles and the weather by moving a camera,
 * raising bus events and stepping game time. Backdrops come either from MakeBox, with exact tile
 * positions, or from the registered templates. The bound event carries no direction, so the box
 * goes by the camera's position, which therefore has to be set before the event is raised. Weather
 * is made repeatable by replacing its random source with a fixed list of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "Core/EventSystem/Events.h"
#include "Environment/EnvironmentBox.h"
#include "Environment/EnvironmentTemplates.h"
#include "Environment/WeatherRigs.h"
#include "SystemModule/WeatherManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine_scene/SceneTestSupport.h"

namespace {

using Core::EventSystem::Events;
using Environment::EnvironmentBox;
using engine::GameObject;

class Scenery : public SceneTest {
protected:
    void SetUp() override { camera = GameObject::Create("Camera"); camera->AddComponent<engine::Camera>(); }
    // Physics, templates and the event bus are static and outlive a test, so they are cleared here
    // to keep handlers and templates from reaching the next one.
    void TearDown() override {
        SceneTest::TearDown();
        engine::PhysicsWorld::Reset();
        engine::Template::Reset();
        Events::Reset();
    }
    // A backdrop of `layers` layers and tiles of the given widths at the given x.
    EnvironmentBox* MakeBox(int layers, std::vector<std::pair<float, float>> tiles) {
        GameObject* root = GameObject::Create("Backdrop");
        // The root stays inactive until its children and both box fields are in place, so that
        // activation finds a complete backdrop.
        root->SetActive(false);
        auto* box = root->AddComponent<EnvironmentBox>();
        GameObject* parallax = GameObject::Create("ParallaxBox", root);
        for (int i = 0; i < layers; ++i)
            GameObject::Create("Layer", parallax)->AddComponent<engine::SpriteRenderer>();
        GameObject* platforms = GameObject::Create("PlatformBox", root);
        for (auto [x, width] : tiles) {
            GameObject* tile = GameObject::Create("Tile", platforms);
            tile->SetPosition({x, 0, 0});
            auto* sr = GameObject::Create("Ground", tile)->AddComponent<engine::SpriteRenderer>();
            // A width of 20 becomes 2000 pixels. With the pivot at 0 the sprite extends to the
            // right from the tile's x, which is what Covered assumes.
            sr->sprite.rect = {0, 0, static_cast<int>(width * 100), 100};
            sr->sprite.pivotX = 0;
        }
        box->parallaxBox = parallax;
        box->platformBox = platforms;
        root->SetActive(true);
        return box;
    }
    // Sorts the tiles by left edge and pushes the covered reach to the right. For a view from 5 to
    // 30, tiles at 0 and 20 of width 20 take it from 5 to 20 to 40, which is enough; with the
    // second at 25 the gap after 20 fails. A gap past the right edge fails too, while tiles wholly
    // to the left change nothing.
    static bool Covered(const EnvironmentBox& box, float left, float right) {
        std::vector<std::pair<float, float>> spans;
        for (GameObject* t : box.platformQueue)
            spans.emplace_back(t->Position().x, t->Position().x + box.platformWidthDict.at(t));
        std::sort(spans.begin(), spans.end());
        float reach = left;
        for (auto [a, b] : spans) {
            if (a > reach + 1e-3f) return false;
            reach = std::max(reach, b);
        }
        return reach >= right;
    }
    GameObject* camera = nullptr;
};

TEST_F(Scenery, LayersScrollAtFallingSpeedsUnderTheCameraWithoutDriftOverALongMarch) {
    EnvironmentBox* box = MakeBox(5, {});
    ASSERT_EQ(box->parallaxes.size(), 5u);
    // Five layers go down in steps of 0.002, and the last does not scroll at all.
    const float speeds[] = {0.008f, 0.006f, 0.004f, 0.002f, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(box->parallaxes[i]->parallaxSpeed, speeds[i], 1e-7f);

    // A step at x = 0 comes first, so the offset checked below belongs to a walk of exactly 3: 3 ×
    // 0.008 = 0.024 for the first layer.
    Step();
    camera->SetPosition({3, 0, 0});
    Step();
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(box->parallaxes[i]->material->textureOffset.x, 3 * speeds[i], 1e-6f);
        EXPECT_EQ(box->parallaxes[i]->Owner().Position().x, 3) << "the layer stands under the camera";
    }
    // Hours of marching: 50,000 units in steps of a frame's walk.
    float x = 3;
    for (int i = 0; i < 20000; ++i) {
        x += 2.5f;
        camera->SetPosition({x, 0, 0});
        Step();
    }
    // The fifth layer has speed 0 and no offset to wrap, so four are checked.
    for (int i = 0; i < 4; ++i) {
        // The walk ends at 50,003. Layer 0 has then scrolled 400.024 texture widths and should
        // show 0.024; the tolerance leaves room for rounding over 20,000 steps.
        const double expected = std::fmod(static_cast<double>(x) * speeds[i], 1.0);
        const float u = box->parallaxes[i]->material->textureOffset.x;
        EXPECT_GE(u, 0);
        EXPECT_LT(u, 1);
        EXPECT_NEAR(u, expected, 2e-3) << "layer " << i;
    }
}

TEST_F(Scenery, TheRearTileGoesInFrontWhenTheViewReachesTheLastAndBackWhenItReturns) {
    EnvironmentBox* box = MakeBox(0, {{0, 20}, {20, 20}, {40, 20}});
    GameObject* rear = box->platformQueue.front();
    camera->SetPosition({41, 0, 0});  // the view has moved onto the tile at 40
    Events::OnEnterTileMapBound.Invoke();
    // The last tile starts at 40 and is 20 wide, so the rear one lands at 60. That makes it the
    // last tile, which a camera at 41 has not reached, so repeating the event does nothing.
    EXPECT_EQ(rear->Position().x, 60);
    EXPECT_EQ(box->platformQueue.back(), rear);
    Events::OnEnterTileMapBound.Invoke();  // the same edge met again moves nothing
    EXPECT_EQ(rear->Position().x, 60);
    camera->SetPosition({39, 0, 0});  // back over the edge: the front tile goes behind again
    Events::OnEnterTileMapBound.Invoke();
    // The tile at 60 goes before the one at 20, back to 20 - 20 = 0.
    EXPECT_EQ(rear->Position().x, 0);
}

TEST_F(Scenery, GroundCoversTheViewOnALongWalkBothWaysAndWhenAnEdgeIsCrossedBackAndForth) {
    Environment::EnvironmentTemplates::Register();
    GameObject* copy = engine::Instantiate(engine::Template::Get("Forest"));
    auto* box = copy->GetComponent<EnvironmentBox>();
    ASSERT_EQ(box->platformQueue.size(), 3u);
    const float half = camera->GetComponent<engine::Camera>()->View().WorldWidth() / 2;

    // The hero walks; whenever it steps over a tile's left edge the tile raises the event.
    float x = 0;
    int holes = 0, events = 0;
    auto walkTo = [&](float to, float step) {
        while (std::abs(to - x) > 1e-3f) {
            // The step is cut short at the target, so the walk ends exactly there instead of
            // swinging around it.
            const float next = to > x ? std::min(to, x + step) : std::max(to, x - step);
            // Walks over a copy, because the event raised inside the loop makes the box reorder
            // its queue.
            for (GameObject* t : std::deque<GameObject*>(box->platformQueue)) {
                const float edge = t->Position().x;
                // True when the step crosses the edge in either direction; standing exactly on the
                // edge counts as past it. From 19.9 to 20.27 crosses an edge at 20.
                if ((x < edge) != (next < edge)) {
                    camera->SetPosition({next, 0, 0});
                    Events::OnEnterTileMapBound.Invoke();
                    ++events;
                }
            }
            x = next;
            camera->SetPosition({x, 0, 0});
            Step();
            if (!Covered(*box, x - half, x + half)) ++holes;
        }
    };
    walkTo(3000, 0.37f);
    walkTo(-3000, 0.41f);
    walkTo(0, 0.5f);
    // Back and forth over one edge, as a hero stepping back to an enemy does.
    const float edge = box->platformQueue[1]->Position().x;
    for (int i = 0; i < 40; ++i) {
        walkTo(edge + 0.3f, 0.2f);
        walkTo(edge - 0.3f, 0.2f);
    }
    // Guards against an empty success: if few edges were crossed on the 12,000 units walked,
    // finding no holes would prove little.
    EXPECT_GT(events, 1000);
    EXPECT_EQ(holes, 0);
}

TEST_F(Scenery, WeatherChangesEveryFiveMinutesOfGameTimeAndClearSkyStopsEveryRig) {
    Environment::EnvironmentTemplates::Register();
    GameObject* rig = engine::Instantiate(engine::Template::Get(Environment::EnvironmentTemplates::Weather));
    auto* weather = rig->GetComponent<SystemModule::WeatherManager>();
    auto* rain = weather->rainController.Get();
    auto* snow = weather->snowController.Get();
    // Draws: rain at 0.1 + 0.4 × 0.5 = 0.3; snow at 0.5; then clear sky.
    std::deque<float> draws{0.9f, 0.5f, 0.2f, 0.7f, 1.0f, 0.8f, 0.3f};
    // Each call takes the next draw, so one call more or fewer shifts all later results. The list
    // must not run dry, as front on an empty deque is undefined; the check at the end shows that
    // three changes use up all seven draws.
    weather->random01 = [&] {
        const float v = draws.front();
        draws.pop_front();
        return v;
    };
    const float startRain = rain->rainIntensity;
    // Runs in quarter seconds, so 299 s are 1,196 steps; adding 0.5 rounds to the nearest step.
    // The calls below add up to 301, 601 and 901 s, each one second past a change.
    auto run = [](float seconds) { Step(static_cast<int>(seconds * 4 + 0.5f), 0.25f); };

    run(299);
    EXPECT_EQ(rain->rainIntensity, startRain) << "no change before five minutes";
    EXPECT_EQ(draws.size(), 7u);
    run(2);
    EXPECT_NEAR(rain->masterIntensity, 0.3f, 1e-6f);
    // The intensity of 0.3 counts twice: 200 × 0.09 = 18. Snow below does the same with 110 × 0.25
    // = 27.5.
    EXPECT_NEAR(rain->rainPart->rateOverTime, 200 * 0.3f * 0.3f, 1e-3f);
    EXPECT_EQ(snow->snowPart->rateOverTime, 0);
    EXPECT_EQ(rain->lightningPart->rateOverTime, 0) << "drawn intensities stay under the lightning threshold";
    run(300);
    EXPECT_NEAR(snow->snowIntensity, 0.5f, 1e-6f);
    EXPECT_NEAR(snow->snowPart->rateOverTime, 110 * 0.25f, 1e-3f);
    EXPECT_NEAR(snow->snowPart->radius, 0.5f * 0.5f * 30, 1e-4f) << "a wind of 0.5 spreads the flakes";
    EXPECT_EQ(rain->rainPart->rateOverTime, 0);
    run(300);
    for (auto* ps : {rain->rainPart.Get(), rain->windPart.Get(), rain->fogPart.Get(), rain->lightningPart.Get(),
                     snow->snowPart.Get(), snow->windPart.Get(), snow->fogPart.Get()})
        EXPECT_EQ(ps->rateOverTime, 0) << ps->Owner().Name();
    EXPECT_TRUE(draws.empty());

    // The rig goes along with the hero.
    const engine::Vec3 before = rig->Position();
    Events::OnMoving.Invoke({1.5f, 0});
    EXPECT_EQ(rig->Position().x, before.x + 1.5f);
}

TEST_F(Scenery, RainAndSnowMappingsAtFullIntensity) {
    Environment::EnvironmentTemplates::Register();
    GameObject* rig = engine::Instantiate(engine::Template::Get(Environment::EnvironmentTemplates::Weather));
    auto* weather = rig->GetComponent<SystemModule::WeatherManager>();
    auto* rain = weather->rainController.Get();
    rain->ChangeAll(1);
    EXPECT_EQ(rain->rainPart->rateOverTime, 200);
    // min holds the weaker push and max the stronger one. Both are negative, so the two ends are
    // not in numeric order.
    EXPECT_FLOAT_EQ(rain->rainPart->forceX.min, -25 * rain->forceScale);
    EXPECT_FLOAT_EQ(rain->rainPart->forceX.max, -33 * rain->forceScale);
    EXPECT_EQ(rain->windPart->rateOverTime, 10);
    EXPECT_EQ(rain->windPart->startLifetime.min, 2);
    EXPECT_EQ(rain->fogPart->rateOverTime, 2);
    EXPECT_NEAR(rain->lightningPart->rateOverTime, 0.4f, 1e-6f);
    auto* snow = weather->snowController.Get();
    snow->ChangeAll(0.3f);
    // 0.3 × 12 = 3.6, whereas the wide spread's formula would give 0.3 × 0.3 × 30 = 2.7, so the
    // check tells the two apart.
    EXPECT_NEAR(snow->snowPart->radius, 0.3f * 12, 1e-5f) << "light wind: the narrow spread";
    EXPECT_NEAR(snow->fogPart->rateOverTime, 0.3f * (0.3f + 0.3f), 1e-6f);
}

}  // namespace
