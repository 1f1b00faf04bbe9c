#pragma once

#include "engine/scene/Template.h"

namespace Item {

// One bubble kind of the spawner: its template, how many may float at once, how many do.
struct ClickableSet {
    const engine::Template* prefab = nullptr;
    int maxSize = 1;
    int NowSize = 0;
};

}  // namespace Item
