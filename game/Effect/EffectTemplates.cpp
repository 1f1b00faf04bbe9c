/*
 * Builds the battle effects as templates in code: a builder per key puts a text, an animated
 * sprite or a canvas strip on the given object, together with the component that runs it. Register
 * hands the builders to the engine under their keys, and Pools registers them first, then pairs
 * the pooled ones with a copy count. Sorting orders form one scale across the world effects, from
 * the buff aura at 9 to the tap effect and the flying ball at 60, so a new effect has to find its
 * place among them.
 */
#include "Effect/EffectTemplates.h"

#include "Effect/ClipEffects.h"
#include "Effect/EffectArt.h"
#include "Effect/TextEffects.h"
#include "engine/render/Animator.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasWidgets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace Effect {
namespace {

using engine::Color;
using engine::GameObject;
using Spec = EffectArt::ClipSpec;

constexpr const char* kParticles = "Sprite/Particle/Particles";

// Battle-field text: Theme parchment and gold over dark outlines, bold, readable over any backdrop.
engine::WorldText* Text(GameObject& go, float size, Color color, Color outline, int order) {
    // The size set here is what TextEffectBase::OnCreate keeps as initTextSize, so the builders
    // call this before they add the effect component.
    auto* t = go.AddComponent<engine::WorldText>();
    t->SetFontSize(size);
    t->color = color;
    t->outlineColor = outline;
    t->outlineWidth = 5;
    t->bold = true;
    t->sortingLayer = kEffectLayer;
    t->sortingOrder = order;
    return t;
}

// A sprite that plays one clip set; the effect component finds the animator when it is created.
engine::Animator* Clip(GameObject& go, const char* sheet, const std::vector<Spec>& clips, int order,
                       std::vector<engine::AnimatorTransition> transitions = {}) {
    auto* sr = go.AddComponent<engine::SpriteRenderer>();
    sr->sortingLayer = kEffectLayer;
    sr->sortingOrder = order;
    auto* animator = go.AddComponent<engine::Animator>();
    animator->SetController(EffectArt::Clips(sheet, clips, std::move(transitions)));
    return animator;
}

// Frame -1 puts the closing event at the clip's end, so the default 8 frames at 20 a second close
// after 0.4 s.
Spec OneShot(const char* name, const char* closing, int frames = 8, float fps = 20) {
    return {name, frames, fps, false, {{-1, closing}}};
}

void BuildDamageText(GameObject& go) {
    Text(go, 3, Color::FromBytes(0xff, 0xf1, 0xd0), Color::FromBytes(0x5a, 0x12, 0x0c), 40);
    auto* d = go.AddComponent<DamageText>();
    // DamageText::Init replaces the outline given above with one of these two, so they decide what
    // shows in play.
    d->attackColor = Color::FromBytes(0x6e, 0x16, 0x0e);  // blood, deepened
    d->skillColor = Color::FromBytes(0x3b, 0x1f, 0x7a);   // arcane, deepened
}

void BuildFloatText(GameObject& go) {
    // The font stays at 4, since FloatText grows by scaling the whole object instead.
    Text(go, 4, Color::FromBytes(0x9f, 0xe4, 0xff), Color::FromBytes(0x0d, 0x2a, 0x4a), 45);
    go.AddComponent<FloatText>();
}

void BuildTakeItemText(GameObject& go) {
    Text(go, 3, Color::FromBytes(0xff, 0xe6, 0xa3), Color::FromBytes(0x3a, 0x1e, 0x08), 42);
    // Replaces the class default of 5: the font grows from 3 to 4.5 times the scale passed to
    // Begin, so a scale of 2 ends at 9.
    go.AddComponent<TakeItemText>()->maxTextSize = 4.5f;
}

void BuildLvUpEffect(GameObject& go) {
    Text(go, 6, Color::FromBytes(0xe9, 0xb9, 0x49), Color::FromBytes(0x3a, 0x1e, 0x08), 50);
    go.AddComponent<LvUpEffect>();
}

// A copy of the bar's fill between the new and the old amount that drops away behind the bar.
void BuildHealthStrip(GameObject& go) {
    go.AddComponent<engine::RectTransform>()->Stretch();
    auto* strip = go.AddComponent<HealthStripEffect>();
    GameObject* masked = GameObject::Create("Masked", &go);
    masked->AddComponent<engine::RectTransform>()->Stretch();
    auto* maskedImage = masked->AddComponent<engine::CanvasImage>();
    maskedImage->sprite = EffectArt::Frame("Sprite/Effect/HealthStrip", "StripLost");
    // The tint stands in for missing art; with a sprite the image keeps its own colour.
    if (!maskedImage->sprite) maskedImage->color = Color::FromBytes(0xe0, 0x4a, 0x3a);
    maskedImage->type = engine::CanvasImage::Type::Filled;
    // Neither image takes taps, so the strip does not block what lies under it.
    maskedImage->raycastTarget = false;
    GameObject* unmask = GameObject::Create("UnMask", &go);
    unmask->AddComponent<engine::RectTransform>()->Stretch();
    auto* unMaskImage = unmask->AddComponent<engine::CanvasImage>();
    unMaskImage->color.a = 0;  // only cuts the masked fill
    unMaskImage->type = engine::CanvasImage::Type::Filled;
    unMaskImage->raycastTarget = false;
    // What stays visible is the masked fill less the cutter's: filled to 0.8 and 0.5, the two
    // leave a strip from 0.5 to 0.8.
    maskedImage->unmask = unMaskImage;
    strip->maskedImage = maskedImage;
    strip->unMaskImage = unMaskImage;
    // The clip only times the strip: half a second, then its closing event.
    auto* animator = go.AddComponent<engine::Animator>();
    animator->SetController(EffectArt::Clips("Sprite/Effect/HealthStrip", {OneShot("HealthStrip", "DestroySelf", 12, 24)}));
    strip->animator = animator;
}

// A splash clip, with a few drops flying off; the effect's own timer ends it.
void BuildBlood(GameObject& go) {
    // Four frames at 20 a second last 0.2 s. The clip has no closing event, so without the timer
    // the object would stay on.
    Clip(go, "Sprite/Effect/Blood", {{"Blood", 4, 20, false, {}}}, 20);
    auto* ps = go.AddComponent<engine::ParticleSystem>();
    ps->sprite = EffectArt::Frame(kParticles, "Spark");
    ps->startColor = {0xc8, 0x24, 0x1c, 255};
    // At 120 drops a second, living at most 0.22 s, about 26 are alive at once, within the cap of
    // 32.
    ps->rateOverTime = 120;
    ps->startLifetime = {0.18f, 0.22f};
    ps->startSpeed = {3, 6};
    ps->startSize = {0.1f, 0.2f};
    ps->gravityModifier = 2;
    ps->radius = 0.15f;
    ps->endAlpha = 0.2f;
    ps->maxParticles = 32;
    ps->sortingLayer = kEffectLayer;
    ps->sortingOrder = 21;
    go.AddComponent<BloodEffect>();
}

void BuildSlashHit(GameObject& go) {
    // All three variants carry the closing event, so the effect ends whichever of them plays; a
    // further variant would need it too.
    Clip(go, "Sprite/Effect/SlashHit",
         {OneShot("SlashHit1", "DestroySelf"), OneShot("SlashHit2", "DestroySelf"), OneShot("SlashHit3", "DestroySelf")},
         30);
    go.AddComponent<SlashHitEffect>();
}

void BuildTakeHit(GameObject& go) {
    // Six frames at OneShot's 20 a second last 0.3 s. Order 25 lies between the blood (20 and 21)
    // and the slash (30).
    Clip(go, "Sprite/Effect/TakeHit", {OneShot("TakeHit", "DestroySelf", 6)}, 25);
    go.AddComponent<TakeHitEffect>();
}

void BuildTapEffect(GameObject& go) {
    Clip(go, "Sprite/Effect/TouchEffect", {OneShot("TouchEffect", "DestroySelf", 8)}, 60);
    go.AddComponent<TapEffect>();
}

void BuildRecoverEnergy(GameObject& go) {
    // This one sits on the hero rather than in a pool and closes with DisableSelf; 12 frames at 16
    // a second give it 0.75 s.
    Clip(go, "Sprite/Effect/RecoverEnergy", {OneShot("RecoverEnergy", "DisableSelf", 12, 16)}, 10);
    go.AddComponent<RecoverEnergyEffect>();
}

void BuildBuffAura(GameObject& go) {
    // A one-second loop with no closing event: the clip goes on until something outside it stops
    // the aura.
    Clip(go, "Sprite/Effect/BuffAura", {{"BuffAura", 10, 10, true, {}}}, 9);
    go.AddComponent<BuffAuraEffect>();
}

void BuildReincarnationBall(GameObject& go) {
    // Fly loops until the transition below leads to Land. Land runs 10 frames at 14 a second,
    // about 0.7 s, and InvokeCallBack comes at frame 5, about 0.36 s in, so whatever waits on it
    // happens midway through the landing rather than after it.
    Clip(go, "Sprite/Effect/ReincarnationBall",
         {{"Fly", 8, 12, true, {}},
          {"Land", 10, 14, false, {{5, "InvokeCallBack"}, {-1, "DestorySelf"}}}},
         60, {{"Fly", "Land", "Destroy"}});
    auto* trail = go.AddComponent<engine::ParticleSystem>();
    trail->sprite = EffectArt::Frame(kParticles, "Glow");
    trail->startColor = {0xa7, 0x7b, 0xff, 160};
    trail->rateOverTime = 30;
    trail->startLifetime = {0.4f, 0.6f};
    trail->startSpeed = {0.1f, 0.4f};
    trail->startSize = {0.3f, 0.6f};
    trail->radius = 0.2f;
    trail->endAlpha = 0;
    trail->sortingLayer = kEffectLayer;
    // One below the ball's 60, so the glow lies behind the sprite.
    trail->sortingOrder = 59;
    go.AddComponent<ReincarnationBall>();
}

}  // namespace

void EffectTemplates::Register() {
    struct Entry {
        std::string_view key;
        void (*build)(GameObject&);
    };
    // Inside this struct the bare names are its string keys, not the effect classes of the same
    // name.
    static constexpr Entry entries[] = {
        {DamageText, BuildDamageText},   {FloatText, BuildFloatText},     {TakeItemText, BuildTakeItemText},
        {LvUpEffect, BuildLvUpEffect},   {HealthStrip, BuildHealthStrip}, {Blood, BuildBlood},
        {SlashHit, BuildSlashHit},       {TakeHit, BuildTakeHit},         {TapEffect, BuildTapEffect},
        {RecoverEnergy, BuildRecoverEnergy}, {BuffAura, BuildBuffAura}, {ReincarnationBall, BuildReincarnationBall},
    };
    // A key that is already registered keeps its builder, so calling again, as Pools does, adds
    // only what is missing.
    for (const Entry& e : entries)
        if (!engine::Template::Find(e.key)) engine::Template::Register(std::string(e.key), e.build);
}

std::vector<SystemModule::PoolSystem::Pool> EffectTemplates::Pools() {
    // Template::Get below needs the keys in place.
    Register();
    // Copies per pool. RecoverEnergy, BuffAura and ReincarnationBall are left out because they are
    // not pooled; a key added here needs a row in Register too.
    const std::pair<std::string_view, int> sizes[] = {
        {DamageText, 30}, {FloatText, 10}, {TakeItemText, 10}, {LvUpEffect, 2}, {HealthStrip, 4},
        {Blood, 8},       {SlashHit, 8},   {TakeHit, 8},       {TapEffect, 8},
    };
    std::vector<SystemModule::PoolSystem::Pool> pools;
    for (auto [key, size] : sizes)
        pools.emplace_back(&engine::Template::Get(key), size);
    return pools;
}

}  // namespace Effect
