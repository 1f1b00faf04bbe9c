#pragma once

#include "Data/PlayerData.h"
#include "Misc/BFN.h"

namespace Api::Model {

// The loaded game: the player record and the seconds spent away since the last save.
struct LoadDataVO {
    Data::PlayerData Player;
    double TotalOfflineSecond = 0;
    bool IsMaxOfflineTime = false;
    BFN OfflineMoney;
};

}  // namespace Api::Model
