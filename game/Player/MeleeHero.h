#pragma once

#include "Player/PlayerObj.h"

namespace Player {

// A hero that hits with its own attack box.
class MeleeHero : public PlayerObj {};

}  // namespace Player
