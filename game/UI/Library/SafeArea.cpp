/*
 * Turns the screen's safe rectangle into margins in panel units, recomputed whenever the element's
 * geometry changes.
 */
#include "UI/Library/SafeArea.h"

#include "engine/ui/Panel.h"
#include "engine/ui/Screen.h"

namespace Tolvane::UI::Library {

using engine::Vec2;
using engine::ui::Screen;

SafeArea::SafeArea() {
    Style().SetFlexGrow(1);
    Style().SetFlexShrink(1);
    onGeometryChanged.Add([this](const engine::ui::GeometryChangedEvent&) { OnGeometryChanged(); });
}

void SafeArea::OnGeometryChanged() {
    const engine::ui::Panel* panel = GetPanel();
    if (!panel) return;  // not on a panel: nothing to convert against, the margins stay
    const auto safe = Screen::SafeArea();
    const Vec2 screen = Screen::Size();
    const Vec2 panelSize{panel->Width(), panel->Height()};
    // The safe rectangle's y counts from the bottom, so the top inset is what remains above it:
    // height 2000 with y 50 and safe height 1850 leaves 100 at the top and 50 at the bottom.
    const Vec2 topLeft = Screen::ScreenToPanel({safe.x, screen.y - (safe.height + safe.y)}, panelSize);
    const Vec2 bottomRight = Screen::ScreenToPanel({screen.x - (safe.width + safe.x), safe.y}, panelSize);
    Style().SetMargins(topLeft.y, bottomRight.x, bottomRight.y, topLeft.x);
}

}  // namespace Tolvane::UI::Library
