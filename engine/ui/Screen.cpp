/*
 * Keeps one process-wide screen size and an optional safe-area provider, which is asked anew on
 * each call and replaces the full-screen default.
 */
#include "engine/ui/Screen.h"

namespace engine::ui {
namespace {
struct State {
    Vec2 size{1080, 1920};
    std::function<Rect()> provider;
};
State& TheState() {
    static State state;
    return state;
}
}  // namespace

Vec2 Screen::Size() {
    return TheState().size;
}
void Screen::SetSize(Vec2 size) {
    TheState().size = size;
}

Rect Screen::SafeArea() {
    auto& s = TheState();
    if (s.provider) return s.provider();
    return {0, 0, s.size.x, s.size.y};
}

void Screen::SetSafeAreaProvider(std::function<Rect()> provider) {
    TheState().provider = std::move(provider);
}

Vec2 Screen::ScreenToPanel(Vec2 p, Vec2 panelSize) {
    const Vec2 screen = Size();
    if (screen.x <= 0 || screen.y <= 0) return p;
    // On a 1080 × 1920 screen, (540, 960) becomes (270, 480) for a 540 × 960 panel.
    return {p.x * panelSize.x / screen.x, p.y * panelSize.y / screen.y};
}

}  // namespace engine::ui
