#pragma once

#include <cstdint>

namespace TriggerBox {

// Which battle boxes meet: the hero's attack box, arrows and summons reach living enemies; the hero's
// body reaches the ground tiles' edges; the clean-up box reaches enemies. Bubbles meet nothing (taps
// reach them through the pointer query, which ignores these bits).
struct CollisionLayers {
    static constexpr std::uint16_t HeroBody = 0x0002;
    static constexpr std::uint16_t HeroAttack = 0x0004;
    static constexpr std::uint16_t TileBound = 0x0008;
    static constexpr std::uint16_t EnemyBody = 0x0010;
    static constexpr std::uint16_t Cleaner = 0x0020;
    static constexpr std::uint16_t Projectile = 0x0040;
    static constexpr std::uint16_t Summon = 0x0080;
    static constexpr std::uint16_t Ground = 0x0100;
    static constexpr std::uint16_t Bubble = 0x0200;

    static constexpr std::uint16_t HeroBodyMask = TileBound;
    static constexpr std::uint16_t HeroAttackMask = EnemyBody;
    static constexpr std::uint16_t EnemyBodyMask = HeroAttack | Cleaner | Projectile | Summon;
    static constexpr std::uint16_t CleanerMask = EnemyBody;
    static constexpr std::uint16_t ProjectileMask = EnemyBody;
    static constexpr std::uint16_t SummonMask = EnemyBody | Ground;
    static constexpr std::uint16_t TileBoundMask = HeroBody;
    static constexpr std::uint16_t GroundMask = Summon;
};

}  // namespace TriggerBox
