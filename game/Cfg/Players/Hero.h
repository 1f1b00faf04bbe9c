/*
 * Row type of the hero table, pairing a few scalar columns with a map of affix values; TBHeroes
 * keys it by Key.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Common/Access.h"
#include "Cfg/OrderedMap.h"
#include "Cfg/Players/HeroKey.h"
#include "Cfg/Players/PlayerAffix.h"

namespace Cfg::Players {

// One playable hero.
struct Hero {
    // Defaults to 0, which is FireKnight, not an empty marker.
    Cfg::Players::HeroKey Key{};
    std::string Name{};
    Cfg::Common::Access Access{};
    std::int32_t Price{};
    OrderedMap<Cfg::Players::PlayerAffix, float> Affix{};

    Hero() = default;
    explicit Hero(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Players
