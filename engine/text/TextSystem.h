#pragma once

#include "engine/text/FontLibrary.h"
#include "engine/text/IconAtlas.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine::text {

// The fonts and the text icon atlas every label shares.
class TextSystem {
public:
    explicit TextSystem(std::string_view fontPattern = "sans:lang=zh-cn");

    FontLibrary& Fonts() { return fonts_; }
    // The atlas from the asset folder, loaded on first use; null (with one log line) when it can't be read.
    const IconAtlas* Icons();
    void SetIcons(std::optional<IconAtlas> icons);

    // The game's one instance, made on first use; Reset drops it (tests, shutdown before SDL_Quit).
    static TextSystem& Shared();
    static void ResetShared();

private:
    FontLibrary fonts_;
    std::optional<IconAtlas> icons_;
    bool iconsTried_ = false;
};

}  // namespace engine::text
