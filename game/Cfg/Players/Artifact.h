/*
 * Row type of the artifact table: a reader fills it in one pass, and TBArtifacts keys it by Id.
 */
#pragma once

#include <cstdint>
#include <string>

#include "Cfg/CfgByteReader.h"
#include "Cfg/Players/PlayerAffix.h"

namespace Cfg::Players {

// One artifact.
struct Artifact {
    std::int32_t Id{};
    std::string Name{};
    // Defaults to 0, which is no named PlayerAffix.
    Cfg::Players::PlayerAffix Affix{};
    float BaseValue{};
    float ValueRatio{};
    float PriceBase{};
    float PriceExponent{};
    std::int32_t MaxLv{};

    Artifact() = default;
    explicit Artifact(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Players
