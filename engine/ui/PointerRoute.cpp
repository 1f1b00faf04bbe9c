/*
 * Passes pointer events that the UI did not consume on to the physics world and the canvas.
 * Presses and releases reach physics at the main camera's world point; moves skip it, as do all
 * events when there is no main camera. The canvas gets the event in each of these cases.
 */
#include "engine/ui/PointerRoute.h"

#include "engine/app/App.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

struct Installed {
    App* app = nullptr;
    App::ListenerId id = 0;
};

Installed& S() {
    static Installed s;
    return s;
}

}  // namespace

void PointerRoute::Install(App& app) {
    Uninstall();
    S().app = &app;
    S().id = app.AddEventHandler([](const SDL_Event& e) { Handle(e); });
}

void PointerRoute::Uninstall() {
    Installed& s = S();
    // The stored app is used only while it is still the current one.
    if (s.app && s.id && App::Current() == s.app) s.app->RemoveListener(s.id);
    s = {};
}

void PointerRoute::Handle(const SDL_Event& e) {
    Canvas::PointerPhase phase;
    Vec2 screen;
    if (!Canvas::ReadPointer(e, phase, screen) || ui::UISystem::PointerConsumed(e)) return;
    if (Camera* camera = Camera::Main(); camera && phase != Canvas::PointerPhase::Move) {
        const Vec3 world = camera->ScreenToWorldPoint(screen);
        if (phase == Canvas::PointerPhase::Down)
            PhysicsWorld::PointerDown({world.x, world.y});
        else
            PhysicsWorld::PointerUp({world.x, world.y});
    }
    Canvas::HandleEvent(e);
}

}  // namespace engine
