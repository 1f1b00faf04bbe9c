#pragma once

#include <cstdint>
#include <string>

#include "Cfg/Shop/GoodsContent.h"

namespace Service::Model {

// One item granted by a gift code.
struct GiftModel {
    std::string Name;
    std::int32_t Number = 0;
    Cfg::Shop::GoodsContent Content{};
};

}  // namespace Service::Model
