#pragma once

// A battle field built from the game's templates and art, for the frame benchmark and the screenshots:
// a backdrop with all its layers, the hero in its attack cycle, five enemies, pickups flying to the hero,
// damage numbers over the enemies and the weather rig. Everything short-lived comes from the pools.

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Effect/ClipEffects.h"
#include "Effect/EffectTemplates.h"
#include "Effect/TextEffects.h"
#include "Environment/EnvironmentTemplates.h"
#include "SystemModule/PoolSystem/PoolManager.h"
#include "SystemModule/WeatherManager.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"

namespace testsupport {

using engine::GameObject;
using engine::Template;
using engine::Vec3;
using SystemModule::PoolSystem::Pool;
using SystemModule::PoolSystem::PoolManager;

inline const char* kPickupSheet = "Sprite/Item/Pickup";

// A pickup on its way to the hero: a jump from where it fell, then off (free for the pool again).
struct FlyingPickup : engine::Component {
    void Fly(Vec3 to, float seconds) {
        GameObject& self = Owner();
        engine::Tweens::Jump(self, to, 2.2f, 1, seconds)->OnComplete([&self] { self.SetActive(false); });
    }
};

// Keeps the field busy at a steady rate: the hero swings Attack1..3 in turn, every hit frame lands on an
// enemy with its slash, flash and blood, damage numbers come at `numbersPerSecond` and pickups at
// `pickupsPerSecond`, each pickup flying for a second.
struct BattleDirector : engine::Component {
    engine::Animator* hero = nullptr;
    std::vector<GameObject*> enemies;
    std::vector<const Template*> pickups;
    float numbersPerSecond = 30, pickupsPerSecond = 40;
    std::mt19937 rng{7};
    float numberDebt = 0, pickupDebt = 0;
    int swing = 0;

    void OnCreate() override {
        hero->AddEventHandler("EnableAttackBox", [this] { Hit(); });
        hero->AddEventHandler("DisableAttackBox", [] {});
        Swing();
    }
    void Swing() {
        hero->Play("Attack" + std::to_string(swing % 3 + 1));
        ++swing;
    }
    float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    GameObject& AnEnemy() { return *enemies[std::uniform_int_distribution<size_t>(0, enemies.size() - 1)(rng)]; }
    void Hit() {
        GameObject& enemy = *enemies.front();
        const Vec3 p = enemy.Position();
        PoolManager::Release(Template::Get(Effect::EffectTemplates::SlashHit), Vec3{p.x, p.y + 0.8f, 0});
        PoolManager::Release(Template::Get(Effect::EffectTemplates::TakeHit), Vec3{p.x, p.y + 0.7f, 0});
        PoolManager::Release(Template::Get(Effect::EffectTemplates::Blood), Vec3{p.x, p.y + 0.8f, 0});
        if (auto* a = enemy.GetComponent<engine::Animator>()) a->SetTrigger("TakeHit");
    }
    void OnUpdate() override {
        const float dt = engine::Time::DeltaTime();
        if (hero->CurrentClipName().starts_with("Attack") && hero->NormalizedTime() >= 1) Swing();
        for (numberDebt += dt * numbersPerSecond; numberDebt >= 1; numberDebt -= 1) {
            // The hero fights the front enemy: its numbers jump up and on from there.
            const Vec3 p = enemies.front()->Position();
            GameObject* number = PoolManager::Release(Template::Get(Effect::EffectTemplates::DamageText),
                                                      Vec3{p.x + Uniform(-0.3f, 0.3f), p.y + Uniform(1.2f, 1.8f), 0});
            const bool critical = Uniform(0, 1) < 0.25f;
            const int amount = static_cast<int>(Uniform(80, 990));
            const std::string text = (critical ? "<sprite=9>" : "") + std::to_string(amount) + "." +
                                     std::to_string(amount % 10) + "K";
            number->GetComponent<Effect::DamageText>()->Init(text, {Uniform(0, 2), Uniform(1.5f, 3)}, critical,
                                                              critical ? Uniform(1.5f, 2) : 1);
        }
        const Vec3 h = hero->Owner().Position();
        for (pickupDebt += dt * pickupsPerSecond; pickupDebt >= 1; pickupDebt -= 1) {
            const Vec3 p = AnEnemy().Position();
            const Template& kind = *pickups[std::uniform_int_distribution<size_t>(0, pickups.size() - 1)(rng)];
            GameObject* item = PoolManager::Release(kind, Vec3{p.x + Uniform(-0.5f, 0.5f), p.y + 0.3f, 0});
            item->GetComponent<FlyingPickup>()->Fly({h.x + 0.1f, h.y + 0.9f, 0}, Uniform(0.9f, 1.1f));
        }
    }
};

inline void RegisterPickups() {
    if (Template::Find("BattleField/Coin")) return;
    Template::Register("BattleField/Coin", [](GameObject& o) {
        auto* sr = o.AddComponent<engine::SpriteRenderer>();
        sr->sortingOrder = 30;
        o.AddComponent<engine::Animator>()->SetController(engine::AnimatorAssets::Load(kPickupSheet));
        o.AddComponent<FlyingPickup>();
    });
    for (const char* name : {"ExpBall", "Soul", "Diamond", "RuneFragment"}) {
        Template::Register(std::string("BattleField/") + name, [name](GameObject& o) {
            auto* sr = o.AddComponent<engine::SpriteRenderer>();
            sr->sortingOrder = 30;
            for (const auto& s : engine::SpriteAssets::LoadSheet(kPickupSheet))
                if (s.name == name) sr->sprite = s;
            o.AddComponent<FlyingPickup>();
        });
    }
}

struct BattleField {
    GameObject* camera = nullptr;
    GameObject* backdrop = nullptr;
    GameObject* hero = nullptr;
    std::vector<GameObject*> enemies;
    SystemModule::WeatherManager* weather = nullptr;
    BattleDirector* director = nullptr;
};

// The five looks the field shows, front to back.
inline constexpr std::array<const char*, 5> kEnemyLooks{"Slime", "Mushroom", "Goblin", "Skeleton", "Golem"};

inline BattleField BuildBattleField(std::string_view environment, const char* heroSheet = "Sprite/Hero/FireKnight") {
    engine::SortingLayers::Set({"Background", "Default", "Effect", "Weather"});
    Effect::EffectTemplates::Register();
    Environment::EnvironmentTemplates::Register();
    RegisterPickups();

    BattleField field;
    // Framed as the battle world frames it: the hero a quarter in from the left, the ground line low.
    field.camera = GameObject::Create("Main Camera");
    field.camera->SetPosition({2.7f, 2, 0});
    field.camera->AddComponent<engine::Camera>();

    GameObject* pools = GameObject::Create("Pools");
    pools->SetActive(false);
    auto* manager = pools->AddComponent<PoolManager>();
    manager->effects = Effect::EffectTemplates::Pools();
    std::vector<const Template*> pickupKinds;
    for (const char* key : {"BattleField/Coin", "BattleField/Coin", "BattleField/ExpBall", "BattleField/Soul",
                            "BattleField/Diamond", "BattleField/RuneFragment"}) {
        const Template* t = &Template::Get(key);
        pickupKinds.push_back(t);
        if (std::none_of(manager->items.begin(), manager->items.end(), [t](const Pool& p) { return p.Prefab() == t; }))
            manager->items.emplace_back(t, 12);
    }
    pools->SetActive(true);

    field.backdrop = engine::Instantiate(Template::Get(environment));

    field.hero = GameObject::Create("Hero");
    auto* heroSprite = field.hero->AddComponent<engine::SpriteRenderer>();
    heroSprite->sortingOrder = 10;
    auto* heroAnimator = field.hero->AddComponent<engine::Animator>();
    heroAnimator->SetController(engine::AnimatorAssets::Load(heroSheet));
    for (size_t i = 0; i < kEnemyLooks.size(); ++i) {
        GameObject* enemy = GameObject::Create(kEnemyLooks[i]);
        enemy->SetPosition({2.2f + 1.35f * static_cast<float>(i), 0, 0});
        auto* sr = enemy->AddComponent<engine::SpriteRenderer>();  // drawn facing the hero
        sr->sortingOrder = 9 - static_cast<int>(i);
        enemy->AddComponent<engine::Animator>()->SetController(
            engine::AnimatorAssets::Load(std::string("Sprite/Enemy/") + kEnemyLooks[i]));
        field.enemies.push_back(enemy);
    }

    GameObject* weather = engine::Instantiate(Template::Get(Environment::EnvironmentTemplates::Weather));
    weather->SetPosition(field.camera->Position());
    field.weather = weather->GetComponent<SystemModule::WeatherManager>();

    GameObject* directorObject = GameObject::Create("Director");
    directorObject->SetActive(false);
    field.director = directorObject->AddComponent<BattleDirector>();
    field.director->hero = heroAnimator;
    field.director->enemies = field.enemies;
    field.director->pickups = pickupKinds;
    directorObject->SetActive(true);
    return field;
}

}  // namespace testsupport
