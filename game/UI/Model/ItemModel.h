#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace UI::Model {

// One line of a multi-item result dialog.
struct ItemModel {
    std::string Name;
    engine::Sprite Img;
};

}  // namespace UI::Model
