/*
 * Registers, under string keys, the builders that furnish a GameObject as a hero, enemy, coin,
 * pickup, arrow or bubble. Each builder asks Sheet::Find for its art: with a sheet, the pictures
 * and, where the builder reads them, boxes and tuning values come from it; without one, the
 * builder uses BattleArt and fixed numbers. Register has to run before the keys are looked up, and
 * some builders look up further templates by key themselves.
 */
#include "SystemModule/BattleTemplates.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "Cfg/EnumInfo.h"
#include "Cfg/Players/HeroKey.h"
#include "Effect/EffectTemplates.h"
#include "Enemy/EnemyObject.h"
#include "Item/ClickableItem.h"
#include "Item/CoinItem.h"
#include "Item/PickupItems.h"
#include "Player/MeleeHero.h"
#include "Player/Projectiles/Arrow.h"
#include "Player/RangeHero.h"
#include "Player/PlayerStateMachine.h"
#include "SystemModule/BattleArt.h"
#include "TriggerBox/CollisionLayers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorAssets.h"
#include "engine/render/SpriteAssets.h"
#include "engine/resources/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace SystemModule {

using engine::AnimationEvent;
using engine::Color;
using engine::GameObject;
using TriggerBox::CollisionLayers;

namespace {

// How an enemy looks without a sheet. The key is both the template key and the art path below
// "Sprite/"; w and h are world units and also supply the collider for a sheet that leaves it out.
struct EnemyLook {
    const char* key;
    Color color;
    float w, h;
};

// Register hands references to these rows to the template builders, so the array must keep static
// storage. Its order is the order of EnemyKeys.
const EnemyLook kEnemies[] = {
    {"Enemy/Slime", {0.35f, 0.8f, 0.4f, 1}, 1.2f, 1.0f},     {"Enemy/Mushroom", {0.85f, 0.35f, 0.3f, 1}, 1.1f, 1.3f},
    {"Enemy/Bat", {0.5f, 0.35f, 0.7f, 1}, 1.3f, 0.9f},       {"Enemy/Goblin", {0.45f, 0.65f, 0.25f, 1}, 1.0f, 1.5f},
    {"Enemy/Skeleton", {0.85f, 0.85f, 0.8f, 1}, 1.0f, 1.7f}, {"Enemy/Wolf", {0.5f, 0.5f, 0.55f, 1}, 1.6f, 1.1f},
    {"Enemy/Golem", {0.55f, 0.5f, 0.45f, 1}, 1.6f, 1.9f},    {"Enemy/Ghost", {0.8f, 0.85f, 0.95f, 1}, 1.1f, 1.5f},
    {"Enemy/Plant", {0.3f, 0.6f, 0.3f, 1}, 1.2f, 1.4f},
};

// A sheet of the art pipeline with its clips and the template values in its "meta", when it was built.
struct Sheet {
    std::string path;
    std::shared_ptr<const engine::AnimatorController> controller;
    nlohmann::json meta;

    // Gives nullopt quietly when the .json is absent, and with an error in the log when loading
    // the controller or the JSON throws, so callers have one check for both cases. A JSON without
    // "meta" leaves meta null.
    static std::optional<Sheet> Find(std::string_view key) {
        std::string path = "Sprite/" + std::string(key);
        if (!engine::Resources::Exists(path + ".json")) return std::nullopt;
        try {
            Sheet s{path, engine::AnimatorAssets::Load(path), {}};
            const auto json = nlohmann::json::parse(engine::Resources::ReadText(path + ".json"));
            if (auto it = json.find("meta"); it != json.end()) s.meta = *it;
            return s;
        } catch (const std::exception& e) {
            spdlog::error("art sheet {} unusable, standing in: {}", path, e.what());
            return std::nullopt;
        }
    }
    // Reads a pair at meta[a][b], or at meta[a] when b is null. Only a missing key gives the
    // fallback; a key that is present must hold at least two numbers.
    engine::Vec2 V2(const char* a, const char* b, engine::Vec2 fallback) const {
        const nlohmann::json* j = &meta;
        if (!j->contains(a)) return fallback;
        j = &(*j)[a];
        if (b) {
            if (!j->contains(b)) return fallback;
            j = &(*j)[b];
        }
        return {(*j)[0].get<float>(), (*j)[1].get<float>()};
    }
    float F(const char* name, float fallback) const { return meta.value(name, fallback); }
    // An unknown name yields an empty sprite, which Pickup and Bubble test for to draw a card
    // instead.
    engine::Sprite Frame(std::string_view name) const {
        for (const engine::Sprite& sp : engine::SpriteAssets::LoadSheet(path))
            if (sp.name == name) return sp;
        return {};
    }
};

// Turns to the first state only when the default state is not found; a default state without
// frames gives an empty sprite.
engine::Sprite FirstFrame(const engine::AnimatorController& c) {
    const engine::AnimationClip* clip = c.Find(c.defaultState);
    if (!clip && !c.states.empty()) clip = &c.states.front();
    return clip && !clip->frames.empty() ? clip->frames.front() : engine::Sprite{};
}

engine::BoxCollider2D* Box(GameObject& o, engine::Vec2 offset, engine::Vec2 size, std::uint16_t category,
                           std::uint16_t mask) {
    auto* box = o.AddComponent<engine::BoxCollider2D>();
    box->SetOffset(offset);
    box->SetSize(size);
    box->categoryBits = category;
    box->maskBits = mask;
    return box;
}

// The feedback effects of a hit and a pickup, by their keys (absent until the effects are registered).
void Feedback(Enemy::EnemyObject& enemy) {
    using Effect::EffectTemplates;
    // Found by key while the enemy is being built, so the effects must be registered by then to
    // appear on it.
    enemy.damageBox = engine::Template::Find(EffectTemplates::DamageText);
    enemy.bloodEffect = engine::Template::Find(EffectTemplates::Blood);
    enemy.takeHitEffect = engine::Template::Find(EffectTemplates::TakeHit);
}

void Feedback(GameObject& o, Player::PlayerObj& hero) {
    using Effect::EffectTemplates;
    hero.slashHitPrefab = engine::Template::Find(EffectTemplates::SlashHit);
    hero.takeItemTextPrefab = engine::Template::Find(EffectTemplates::TakeItemText);
    hero.levelUpTextPrefab = engine::Template::Find(EffectTemplates::LvUpEffect);
    if (const engine::Template* glow = engine::Template::Find(EffectTemplates::RecoverEnergy)) {
        // Glow and aura are made once as children of the hero and wait switched off, unlike the
        // templates above, which are only stored.
        hero.recoverEnergyEffect = engine::Instantiate(*glow, &o);
        hero.recoverEnergyEffect->SetActive(false);
    }
    if (const engine::Template* aura = engine::Template::Find(EffectTemplates::BuffAura)) {
        hero.buffAuraEffect = engine::Instantiate(*aura, &o);
        hero.buffAuraEffect->SetActive(false);
    }
}

// Builds a hero from its sheet, or through BattleArt when Find gives none. Both branches add the
// body box, state machine, hero component, attack box and collect point in the same order, so a
// change to one usually belongs in the other too.
void Hero(GameObject& o, std::string_view name, Color color) {
    const std::string art = "Hero/" + std::string(name);
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    // Sorting orders rise from enemies (10) through heroes (20), pickups and coins (30) and arrows
    // (35) to bubbles (40).
    sr->sortingOrder = 20;
    if (auto sheet = Sheet::Find(art)) {
        o.AddComponent<engine::Animator>()->SetController(sheet->controller);
        sr->sprite = FirstFrame(*sheet->controller);
        const engine::Vec2 bodyOffset = sheet->V2("bodyBox", "offset", {0, 0.85f});
        const engine::Vec2 bodySize = sheet->V2("bodyBox", "size", {0.6f, 1.6f});
        Box(o, bodyOffset, bodySize, CollisionLayers::HeroBody, CollisionLayers::HeroBodyMask);
        auto* machine = o.AddComponent<Player::PlayerStateMachine>();
        machine->attackSegment = static_cast<int>(sheet->F("attackSegment", 3));
        machine->dashSprite = sheet->Frame("DashShadow");
        if (sheet->meta.contains("shadowColor")) {
            const auto& c = sheet->meta["shadowColor"];
            machine->shadowColor = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
        }
        Player::PlayerObj* hero = nullptr;
        // The presence of a projectile position is what makes a hero ranged; the branch without a
        // sheet always builds a melee one.
        if (sheet->meta.contains("projectilePosition")) {
            auto* ranger = o.AddComponent<Player::RangeHero>();
            const engine::Vec2 at = sheet->V2("projectilePosition", nullptr, {0.6f, 1.1f});
            ranger->projectilePosition = {at.x, at.y, 0};
            // Looked up as the hero is built, so the arrow has to be registered by then.
            ranger->projectilePrefab = engine::Template::Find("Projectile/Arrow");
            hero = ranger;
        } else {
            hero = o.AddComponent<Player::MeleeHero>();
        }
        hero->AttackDistance = sheet->F("attackDistance", 1);
        Feedback(o, *hero);
        hero->attackBox = Box(o, sheet->V2("attackBox", "offset", {0.85f, 0.9f}), sheet->V2("attackBox", "size", {1.3f, 1.7f}),
                              CollisionLayers::HeroAttack, CollisionLayers::HeroAttackMask);
        const engine::Vec2 collect = sheet->V2("itemCollectPosition", nullptr, {0, 1});
        GameObject::Create("ItemCollectPosition", &o)->SetLocalPosition({collect.x, collect.y, 0});
        return;
    }
    // Reached when the .json is absent or unusable. Clip checks the .png by itself, so frames may
    // still come from a picture, and cards are its last resort.
    auto controller = std::make_shared<engine::AnimatorController>();
    const float w = 1.0f, h = 1.8f;
    controller->states.push_back(BattleArt::Clip(art, "Idle", 4, 6, true, w, h, color));
    controller->states.push_back(BattleArt::Clip(art, "Run", 6, 12, true, w, h, color));
    controller->states.push_back(BattleArt::Clip(art, "Dash", 4, 16, true, w, h, color));
    // At 12 frames a second the attack box is on from frame 3 to frame 5: two frames, or about
    // 0.17 s of a 0.5 s swing.
    for (int i = 1; i <= 3; ++i)
        controller->states.push_back(BattleArt::Clip(art, "Attack" + std::to_string(i), 6, 12, false, w, h, color,
                                                     {{3, "EnableAttackBox"}, {5, "DisableAttackBox"}}));
    controller->states.push_back(BattleArt::Clip(art, "SPAttack", 8, 12, false, w, h, color,
                                                 {{4, "EnableSPAttackBox"}, {7, "DisableAttackBox"}}));
    controller->states.push_back(BattleArt::Clip(art, "HolyLight", 12, 8, false, w, h, {1, 0.95f, 0.6f, 1}));
    controller->defaultState = "Idle";
    auto* animator = o.AddComponent<engine::Animator>();
    animator->SetController(controller);
    sr->sprite = controller->states.front().frames.front();

    Box(o, {0, 0.9f}, {0.8f, 1.8f}, CollisionLayers::HeroBody, CollisionLayers::HeroBodyMask);
    auto* machine = o.AddComponent<Player::PlayerStateMachine>();
    machine->attackSegment = 3;
    machine->dashSprite = sr->sprite;
    auto* hero = o.AddComponent<Player::MeleeHero>();
    hero->AttackDistance = 1.0f;
    Feedback(o, *hero);
    hero->attackBox = Box(o, {0.9f, 0.9f}, {1.4f, 1.4f}, CollisionLayers::HeroAttack, CollisionLayers::HeroAttackMask);
    GameObject* collect = GameObject::Create("ItemCollectPosition", &o);
    collect->SetLocalPosition({0, 1.0f, 0});
}

void Enemy(GameObject& o, const EnemyLook& look) {
    const std::string art(look.key);
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 10;
    sr->flipX = true;  // the art faces right; enemies face the hero
    if (auto sheet = Sheet::Find(art)) {
        o.AddComponent<engine::Animator>()->SetController(sheet->controller);
        sr->sprite = FirstFrame(*sheet->controller);
        // The fallback box is centred half the height above the foot: 0.5 for the 1.0 high Slime.
        Box(o, sheet->V2("collider", "offset", {0, look.h * 0.5f}), sheet->V2("collider", "size", {look.w, look.h}),
            CollisionLayers::EnemyBody, CollisionLayers::EnemyBodyMask);
        auto* enemy = o.AddComponent<Enemy::EnemyObject>();
        // Without a value in the sheet, half the width taken negative: -0.6 for the 1.2 wide
        // Slime.
        enemy->correctedDistance = sheet->F("correctedDistance", -look.w * 0.5f);
        Feedback(*enemy);
        o.SetTag("Enemy");
        return;
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back(BattleArt::Clip(art, "Idle", 4, 6, true, look.w, look.h, look.color));
    // White marks the hit; Death is a darker card at 30% of the height, 0.3 for the Slime.
    controller->states.push_back(BattleArt::Clip(art, "TakeHit", 3, 12, false, look.w, look.h, {1, 1, 1, 1}));
    controller->states.push_back(
        BattleArt::Clip(art, "Death", 6, 12, false, look.w, look.h * 0.3f, {look.color.r * 0.5f, look.color.g * 0.5f, look.color.b * 0.5f, 0.8f}));
    controller->transitions = {{"", "TakeHit", "TakeHit"}, {"", "Death", "Death"}, {"TakeHit", "Idle", ""}};
    controller->defaultState = "Idle";
    o.AddComponent<engine::Animator>()->SetController(controller);
    sr->sprite = controller->states.front().frames.front();
    Box(o, {0, look.h * 0.5f}, {look.w, look.h}, CollisionLayers::EnemyBody, CollisionLayers::EnemyBodyMask);
    auto* enemy = o.AddComponent<Enemy::EnemyObject>();
    enemy->correctedDistance = -look.w * 0.5f;
    Feedback(*enemy);
    o.SetTag("Enemy");
}

// Builds a still pickup whose behaviour comes from Kind. The static sheet exists once per Kind, so
// it is searched for on the first build and that outcome, found or not, holds for the rest of the
// run.
template <class Kind>
void Pickup(GameObject& o, std::string_view name, float size, Color color) {
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 30;
    static const std::optional<Sheet> sheet = Sheet::Find("Item/Pickup");
    sr->sprite = sheet ? sheet->Frame(name) : engine::Sprite{};
    // Also covers a sheet without this frame; pivot 0.5 centres the card vertically on the object.
    if (!sr->sprite) sr->sprite = BattleArt::Card(size, size, color, 0.5f);
    o.AddComponent<Kind>();
}

void Coin(GameObject& o) {
    auto* sr = o.AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 30;
    if (auto sheet = Sheet::Find("Item/Pickup")) {
        o.AddComponent<engine::Animator>()->SetController(sheet->controller);
        sr->sprite = FirstFrame(*sheet->controller);
        o.AddComponent<Item::CoinItem>();
        return;
    }
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->states.push_back(BattleArt::Clip("Item/Coin", "CopperCoin", 4, 10, true, 0.35f, 0.35f, {0.8f, 0.5f, 0.25f, 1}));
    controller->states.push_back(BattleArt::Clip("Item/Coin", "SliverCoin", 4, 10, true, 0.4f, 0.4f, {0.8f, 0.85f, 0.9f, 1}));
    controller->states.push_back(BattleArt::Clip("Item/Coin", "GoldCoin", 4, 10, true, 0.45f, 0.45f, {1, 0.82f, 0.2f, 1}));
    // Each coin clip gets a row named like itself, so these spellings, SliverCoin included, have
    // to match the clip names above.
    for (const char* look : {"CopperCoin", "SliverCoin", "GoldCoin"}) controller->transitions.push_back({"", look, look});
    o.AddComponent<engine::Animator>()->SetController(controller);
    sr->sprite = controller->states.front().frames.front();
    o.AddComponent<Item::CoinItem>();
}

// The picture is a child while the box and Kind sit on the parent, so moving the child through
// bubbleTransform leaves the box in place. The sheet is searched for once per Kind, as in Pickup.
template <class Kind>
void Bubble(GameObject& o, std::string_view art, Color color) {
    GameObject* picture = GameObject::Create("Bubble", &o);
    auto* sr = picture->AddComponent<engine::SpriteRenderer>();
    sr->sortingOrder = 40;
    static const std::optional<Sheet> sheet = Sheet::Find("Bubble/Bubble");
    sr->sprite = sheet ? sheet->Frame(art) : engine::Sprite{};
    if (!sr->sprite) sr->sprite = BattleArt::Card(1.4f, 1.4f, color, 0.5f);
    Box(o, {0, 0}, {1.4f, 1.4f}, CollisionLayers::Bubble, 0);
    o.AddComponent<Kind>()->bubbleTransform = picture;
}

}  // namespace

// Built once, on first use, from kEnemies. The chest is registered apart and is not in the list.
const std::vector<std::string>& BattleTemplates::EnemyKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const EnemyLook& e : kEnemies) k.emplace_back(e.key);
        return k;
    }();
    return keys;
}

const std::vector<std::string>& BattleTemplates::ExpKeys() {
    // Both keys must stay equal to the ones registered below.
    static const std::vector<std::string> keys{"Item/ExpBall", "Item/ExpBallBig"};
    return keys;
}

void BattleTemplates::Register() {
    // One known key stands for the whole set, so a second call does nothing.
    if (engine::Template::Find("Hero/FireKnight")) return;
    const Color heroColors[] = {{0.9f, 0.35f, 0.2f, 1}, {0.25f, 0.55f, 0.95f, 1}, {0.3f, 0.8f, 0.45f, 1}};
    for (const auto& m : Cfg::EnumInfo<Cfg::Players::HeroKey>::Members) {
        // Colours repeat every three values: 4 gives 4 % 3 = 1, the blue one.
        const Color c = heroColors[static_cast<int>(m.value) % 3];
        const std::string name(m.name);
        // The builder copies name and c because both end with this loop pass.
        engine::Template::Register("Hero/" + name, [name, c](GameObject& o) { Hero(o, name, c); });
    }
    // Here e names a row of the static kEnemies, so the captured reference still holds after
    // Register returns.
    for (const EnemyLook& e : kEnemies) engine::Template::Register(e.key, [&e](GameObject& o) { Enemy(o, e); });
    static const EnemyLook chest{"Enemy/Chest", {0.7f, 0.45f, 0.2f, 1}, 1.2f, 1.0f};
    engine::Template::Register(chest.key, [](GameObject& o) { Enemy(o, chest); });
    engine::Template::Register("Item/Coin", Coin);
    engine::Template::Register("Projectile/Arrow", [](GameObject& o) {
        auto* sr = o.AddComponent<engine::SpriteRenderer>();
        sr->sortingOrder = 35;
        if (auto sheet = Sheet::Find("Projectile/Arrow")) {
            o.AddComponent<engine::Animator>()->SetController(sheet->controller);
            sr->sprite = FirstFrame(*sheet->controller);
            Box(o, sheet->V2("collider", "offset", {0, 0}), sheet->V2("collider", "size", {0.8f, 0.15f}),
                CollisionLayers::Projectile, CollisionLayers::ProjectileMask);
        } else {
            sr->sprite = BattleArt::Card(0.8f, 0.12f, {0.9f, 0.85f, 0.6f, 1}, 0.5f);
            // Card takes only the vertical pivot; with both at 0.5 the box at {0, 0} lies on the
            // centre of the picture.
            sr->sprite.pivotX = 0.5f;
            Box(o, {0, 0}, {0.8f, 0.15f}, CollisionLayers::Projectile, CollisionLayers::ProjectileMask);
        }
        o.AddComponent<Player::Projectiles::Arrow>();
    });
    engine::Template::Register("Bubble/Energy", [](GameObject& o) { Bubble<Item::ClickableEnergy>(o, "EnergyBubble", {0.4f, 0.8f, 1, 0.85f}); });
    engine::Template::Register("Bubble/Money", [](GameObject& o) { Bubble<Item::ClickableMoney>(o, "MoneyBubble", {1, 0.85f, 0.3f, 0.85f}); });
    engine::Template::Register("Item/ExpBall", [](GameObject& o) { Pickup<Item::ExpBallItem>(o, "ExpBall", 0.3f, {0.4f, 0.9f, 1, 1}); });
    // Shares its Kind with the small ball and so the same cached sheet; only frame, size and
    // colour differ.
    engine::Template::Register("Item/ExpBallBig", [](GameObject& o) { Pickup<Item::ExpBallItem>(o, "ExpBallBlue", 0.4f, {0.3f, 0.7f, 1, 1}); });
    engine::Template::Register("Item/Soul", [](GameObject& o) { Pickup<Item::SoulItem>(o, "Soul", 0.4f, {0.7f, 0.5f, 1, 1}); });
    engine::Template::Register("Item/RuneFragment", [](GameObject& o) { Pickup<Item::RuneFragmentItem>(o, "RuneFragment", 0.4f, {0.5f, 0.9f, 0.8f, 1}); });
    engine::Template::Register("Item/OriginalRune", [](GameObject& o) { Pickup<Item::OriginalRunesItem>(o, "OriginalRune", 0.5f, {0.2f, 0.9f, 0.7f, 1}); });
    engine::Template::Register("Item/Diamond", [](GameObject& o) { Pickup<Item::DiamondItem>(o, "Diamond", 0.45f, {0.5f, 0.85f, 1, 1}); });
}

}  // namespace SystemModule
