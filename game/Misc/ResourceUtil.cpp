#include "Misc/ResourceUtil.h"

#include "engine/resources/Resources.h"

namespace Misc {

std::vector<std::uint8_t> ResourceUtil::LoadCfgBytes(std::string_view fileName) {
    return engine::Resources::ReadBytes(std::string(CfgPath) + std::string(fileName));
}

}  // namespace Misc
