#include "Environment/EnvironmentTemplates.h"

#include <string>

#include "Effect/EffectArt.h"
#include "Environment/EnvironmentBox.h"
#include "Environment/WeatherRigs.h"
#include "SystemModule/WeatherManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Environment {
namespace {

using Effect::EffectArt;
using engine::GameObject;

constexpr int kLayers = 4;
constexpr int kTiles = 3;
constexpr const char* kParticles = "Sprite/Particle/Particles";

// The earth under a tile, down past the bottom of any view: the tile's last rows of soil drawn on, so the
// ground goes on in the colour it ends with.
void AddSoil(GameObject& tile, const engine::Sprite& ground) {
    constexpr int kRows = 2;
    constexpr float kDepth = 9;  // world units below the tile
    const float ppu = ground.pixelsPerUnit;
    GameObject* soil = GameObject::Create("Soil", &tile);
    soil->SetLocalPosition({0, -ground.rect.h * ground.pivotY / ppu + 0.01f, 0});
    soil->SetLocalScale({1, kDepth * ppu / kRows, 1});
    auto* sr = soil->AddComponent<engine::SpriteRenderer>();
    sr->sprite = ground;
    sr->sprite.rect.y += ground.rect.h - kRows - 1;
    sr->sprite.rect.h = kRows;
    sr->sprite.pivotX = 0;
    sr->sprite.pivotY = 1;
    sr->sortingLayer = "Background";
    sr->sortingOrder = -51;
}

void BuildBackdrop(GameObject& root, const std::string& key) {
    const std::string sheet = "Sprite/Environment/" + key;
    auto* box = root.AddComponent<EnvironmentBox>();

    GameObject* layers = GameObject::Create("ParallaxBox", &root);
    for (int i = 0; i < kLayers; ++i) {
        GameObject* layer = GameObject::Create("Layer" + std::to_string(i), layers);
        auto* sr = layer->AddComponent<engine::SpriteRenderer>();
        sr->sprite = EffectArt::Frame(sheet, "Layer" + std::to_string(i));
        sr->sortingLayer = "Background";
        sr->sortingOrder = -60 - 10 * i;  // the nearest in front
        layer->AddComponent<Parallax>();
    }
    box->parallaxBox = layers;

    // Three tiles side by side, the middle one under the start; the two looks alternate.
    GameObject* platforms = GameObject::Create("PlatformBox", &root);
    for (int i = 0; i < kTiles; ++i) {
        GameObject* tile = GameObject::Create("Tile" + std::to_string(i), platforms);
        tile->SetLocalPosition({(i - 1) * EnvironmentTemplates::TileWidth, 0, 0});
        GameObject* ground = GameObject::Create("Ground", tile);
        auto* sr = ground->AddComponent<engine::SpriteRenderer>();
        sr->sprite = EffectArt::Frame(sheet, i % 2 ? "Ground1" : "Ground0");
        if (!sr->sprite) {  // not drawn yet: keep the tile's size so the ground still lays out
            sr->sprite.rect = {0, 0, 1080, 420};
            sr->sprite.pivotX = 0;
            sr->sprite.pivotY = 1;
        } else {
            AddSoil(*tile, sr->sprite);
        }
        sr->sortingLayer = "Background";
        sr->sortingOrder = -50;
        // The edge the hero meets when it walks onto this tile.
        GameObject* bound = GameObject::Create("Bound", tile);
        bound->SetTag("TileMapBound");
        auto* edge = bound->AddComponent<engine::BoxCollider2D>();
        edge->SetSize({0.1f, 6});
        edge->SetOffset({0, 3});
    }
    box->platformBox = platforms;
}

engine::ParticleSystem* Rig(GameObject& parent, const char* name, const char* sprite, engine::Vec3 at) {
    GameObject* go = GameObject::Create(name, &parent);
    go->SetLocalPosition(at);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->sprite = EffectArt::Frame(kParticles, sprite);
    ps->sortingLayer = "Weather";
    ps->sortingOrder = 80;
    return ps;
}

// Soft streaks blowing in from the right across the view.
engine::ParticleSystem* WindStreaks(GameObject& parent, SDL_Color color, int max) {
    auto* wind = Rig(parent, "WindPart", "WindStreak", {7, -1, 0});
    wind->shape = engine::ParticleSim::Shape::Edge;
    wind->directionX = -1;
    wind->directionY = 0;
    wind->radius = 7;
    wind->startSize = {0.2f, 0.35f};
    wind->startColor = color;
    wind->endAlpha = 0;
    wind->maxParticles = max;
    return wind;
}

// Slow puffs drifting low over the ground.
engine::ParticleSystem* Fog(GameObject& parent, SDL_Color color) {
    // Along a line just over the ground, rising slowly.
    auto* fog = Rig(parent, "FogPart", "FogPuff", {0, -1.2f, 0});
    fog->shape = engine::ParticleSim::Shape::Edge;
    fog->directionX = 0;
    fog->directionY = 1;
    fog->radius = 8;
    fog->startSpeed = {0.05f, 0.25f};
    fog->startLifetime = {6, 8};
    fog->startSize = {3, 5};
    fog->startColor = color;
    fog->endAlpha = 0;
    fog->maxParticles = 40;
    return fog;
}

void BuildWeather(GameObject& root) {
    auto* manager = root.AddComponent<SystemModule::WeatherManager>();

    GameObject* rainRoot = GameObject::Create("Rain", &root);
    auto* rain = rainRoot->AddComponent<RainController>();
    rain->forceScale = 0.3f;  // a full wind slants the drops by about a fifth
    // Drops fall from above the view across its width and a little beyond, as the wind carries them left.
    auto* drops = Rig(*rainRoot, "RainPart", "RainDrop", {2.5f, 10.5f, 0});
    drops->shape = engine::ParticleSim::Shape::Edge;
    drops->radius = 8;
    drops->startSpeed = {20, 24};
    drops->startLifetime = {1.0f, 1.1f};
    drops->startSize = {0.45f, 0.6f};
    drops->startColor = {200, 222, 255, 190};
    drops->maxParticles = 400;
    auto* wind = WindStreaks(*rainRoot, {235, 240, 255, 90}, 60);
    auto* lightning = Rig(*rainRoot, "LightningPart", "Lightning", {0, 6, 0});
    lightning->radius = 4;
    lightning->startSpeed = {0, 0};
    lightning->startLifetime = {0.12f, 0.2f};
    lightning->startSize = {5, 8};
    lightning->startColor = {255, 255, 240, 210};
    lightning->endAlpha = 0;
    lightning->maxParticles = 2;
    auto* fog = Fog(*rainRoot, {230, 235, 245, 45});
    rain->rainPart = drops;
    rain->windPart = wind;
    rain->lightningPart = lightning;
    rain->fogPart = fog;

    GameObject* snowRoot = GameObject::Create("Snow", &root);
    auto* snow = snowRoot->AddComponent<SnowController>();
    snow->forceScale = 0.04f;  // flakes drift a few units left over their fall
    auto* flakes = Rig(*snowRoot, "SnowPart", "Snowflake", {5, 10.5f, 0});
    flakes->shape = engine::ParticleSim::Shape::Edge;
    flakes->startSpeed = {2.2f, 3.2f};
    flakes->startLifetime = {8, 9};
    flakes->startSize = {0.15f, 0.3f};
    flakes->startColor = {255, 255, 255, 230};
    flakes->maxParticles = 800;
    auto* snowWind = WindStreaks(*snowRoot, {240, 245, 255, 80}, 80);
    auto* snowFog = Fog(*snowRoot, {240, 244, 250, 50});
    snow->snowPart = flakes;
    snow->windPart = snowWind;
    snow->fogPart = snowFog;

    // The weather until the first change: a light rain, no snow.
    for (float* v : {&rain->masterIntensity, &rain->rainIntensity, &rain->windIntensity, &rain->fogIntensity,
                     &rain->lightningIntensity})
        *v = 0.35f;
    for (float* v : {&snow->masterIntensity, &snow->snowIntensity, &snow->windIntensity, &snow->fogIntensity})
        *v = 0;
    manager->rainController = rain;
    manager->snowController = snow;
}

}  // namespace

void EnvironmentTemplates::Register() {
    for (std::string_view key : Keys)
        if (!engine::Template::Find(key))
            engine::Template::Register(std::string(key), [k = std::string(key)](GameObject& root) { BuildBackdrop(root, k); });
    if (!engine::Template::Find(Weather)) engine::Template::Register(std::string(Weather), BuildWeather);
}

}  // namespace Environment
