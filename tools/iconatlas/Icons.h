#pragma once

#include "Canvas.h"

#include <string>
#include <vector>

namespace iconatlas {

// Icons are drawn on a square cell of this many pixels; the game scales them down to the text size.
constexpr int kCell = 128;

struct Icon {
    int index;  // the <sprite=N> index
    std::string name;
    void (*draw)(Canvas&);
};

// Every icon of the text atlas, by index (4 is not used by the game).
const std::vector<Icon>& AllIcons();

}  // namespace iconatlas
