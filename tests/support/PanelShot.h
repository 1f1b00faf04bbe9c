#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/ui/Panel.h"
#include "engine/ui/Renderer.h"
#include "support/HeadlessCanvas.h"

// The UI panel drawn at 1080 x 1920 over a plain sky-and-ground backdrop, written to the temporary
// folder under name, for a person to look at.
inline void SavePanelShot(engine::ui::Panel& panel, const std::string& name) {
    HeadlessCanvas canvas(1080, 1920);
    for (int y = 0; y < 1920; ++y) {
        const bool ground = y > 1100;
        SDL_SetRenderDrawColor(canvas.Sdl(), ground ? 40 : 60, ground ? 52 : 70, ground ? 40 : 110, 255);
        SDL_RenderDrawLine(canvas.Sdl(), 0, y, 1079, y);
    }
    {
        engine::ui::Renderer renderer(canvas.Sdl());
        renderer.Draw(panel);
    }
    const auto file = std::filesystem::temp_directory_path() / name;
    EXPECT_EQ(IMG_SavePNG(canvas.surface.get(), file.string().c_str()), 0) << IMG_GetError();
    std::printf("screenshot: %s\n", file.string().c_str());
}
