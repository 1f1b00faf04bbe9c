#pragma once

#include <SDL.h>

namespace engine {

class Drawable;
class SpriteBatch;

// Draws the world through the main camera onto the app's renderer. Install adds the frame's render hook;
// Uninstall (before the renderer is destroyed) removes it and frees the textures.
class RenderSystem {
public:
    // Without the hook the caller draws with Render() itself (the frame benchmark times it apart).
    static void Install(SDL_Renderer* renderer, bool addHook = true);
    static void Uninstall();
    static bool IsInstalled();
    static SpriteBatch* Batch();

    // Draws every shown drawable; does nothing when not installed. The app clears and presents.
    static void Render();
    static int ShownCount();

private:
    friend class Drawable;
    static void Add(Drawable* d);
    static void Remove(Drawable* d);
};

}  // namespace engine
