#pragma once

#include "engine/text/TextLayout.h"
#include "engine/text/TextSystem.h"

#include <string>
#include <vector>

namespace textest {

// One font library for the whole test binary: opening faces is the slow part.
engine::text::TextSystem& System();

// A stand-in atlas of square icons for indices 0 to 10 (4 left out, as in the game's atlas).
engine::text::IconAtlas SquareIcons();

engine::text::TextLayout Lay(std::string_view source, float width, float fontSize = 40.f,
                             bool withIcons = true);

// Each line's pieces joined: text as laid out, "@N" for the icon N.
std::vector<std::string> Lines(const engine::text::TextLayout& layout);

}  // namespace textest
