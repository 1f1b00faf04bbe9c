#pragma once

#include <SDL.h>

#include "engine/ui/Panel.h"

namespace engine {
class App;
}

namespace engine::ui {

// The game's one UI: a panel of the app's logical size, updated each frame on unscaled time,
// drawn over the battle world and fed the app's input first.
class UISystem {
public:
    static Panel& GetPanel();
    // Hooks the panel into the app's frame and events. Call Uninstall before the app goes (its
    // textures belong to the app's renderer).
    static void Install(engine::App& app);
    static void Uninstall();
    // Drops the panel and everything on it (tests).
    static void Reset();

    // Whether the UI took this pointer event (checked by the battle field's tap handling, which
    // runs after the UI's handler).
    static bool PointerConsumed(const SDL_Event& event);

    // Adds a document root to the panel, above documents of a lower sort order.
    static void AddDocument(std::unique_ptr<Element> root, int sortOrder);
    // Takes a document root off the panel (and destroys it).
    static void RemoveDocument(Element& root);
};

}  // namespace engine::ui
