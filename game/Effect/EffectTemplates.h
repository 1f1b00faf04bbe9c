#pragma once

#include <string_view>
#include <vector>

#include "SystemModule/PoolSystem/Pool.h"

namespace Effect {

// The effect templates by key; pooled unless said:
//   "Effect/DamageText", "Effect/FloatText", "Effect/TakeItemText", "Effect/LvUpEffect",
//   "Effect/HealthStrip" (a canvas object, under the enemy health bar's parent), "Effect/Blood",
//   "Effect/SlashHit", "Effect/TakeHit", "Effect/TapEffect",
//   "Effect/RecoverEnergy" and "Effect/BuffAura" (children of the hero, not pooled),
//   "Effect/ReincarnationBall" (a plain copy).
struct EffectTemplates {
    static constexpr std::string_view DamageText = "Effect/DamageText";
    static constexpr std::string_view FloatText = "Effect/FloatText";
    static constexpr std::string_view TakeItemText = "Effect/TakeItemText";
    static constexpr std::string_view LvUpEffect = "Effect/LvUpEffect";
    static constexpr std::string_view HealthStrip = "Effect/HealthStrip";
    static constexpr std::string_view Blood = "Effect/Blood";
    static constexpr std::string_view SlashHit = "Effect/SlashHit";
    static constexpr std::string_view TakeHit = "Effect/TakeHit";
    static constexpr std::string_view TapEffect = "Effect/TapEffect";
    static constexpr std::string_view RecoverEnergy = "Effect/RecoverEnergy";
    static constexpr std::string_view BuffAura = "Effect/BuffAura";
    static constexpr std::string_view ReincarnationBall = "Effect/ReincarnationBall";

    // Registers every effect template once (again after Template::Reset).
    static void Register();
    // The pools of the pooled effects, sized for a busy boss fight, for the pool manager's effects array.
    static std::vector<SystemModule::PoolSystem::Pool> Pools();
};

// Where effects draw among the world's sorting layers, front of everything else on the field.
inline constexpr std::string_view kEffectLayer = "Effect";

}  // namespace Effect
