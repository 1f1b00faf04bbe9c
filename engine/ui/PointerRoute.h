#pragma once

#include <SDL.h>

namespace engine {

class App;

// The battle field's pointer route for the app's mouse and finger events: what the UI toolkit took
// goes no further; the rest reaches the world boxes under the main camera (PhysicsWorld::PointerDown/Up,
// the bubbles) and then the simple canvas (the tap panel), so both see the same touch.
// Install after the UI toolkit, whose handler must see each event first.
class PointerRoute {
public:
    static void Install(App& app);
    static void Uninstall();
    // One event along the route (what the installed handler does).
    static void Handle(const SDL_Event& event);
};

}  // namespace engine
