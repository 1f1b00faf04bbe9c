#pragma once

#include <cstdint>

#include "Cfg/CfgByteReader.h"

namespace Cfg::Players {

// The usable-soul price of the next summon, keyed by the number of artifacts owned.
struct ArtifactSummon {
    std::int32_t Count{};
    std::int32_t Cost{};

    ArtifactSummon() = default;
    explicit ArtifactSummon(CfgByteReader& buf);

    std::string ToString() const;
};

}  // namespace Cfg::Players
