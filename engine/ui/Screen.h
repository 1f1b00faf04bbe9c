#pragma once

#include <functional>

#include "engine/ui/Element.h"

namespace engine::ui {

// The device screen as the UI sees it. SDL reports no safe area, so on desktop it is the whole
// screen; a phone build installs a provider that reads the cut-outs.
class Screen {
public:
    // Screen size in pixels; the app sets it from the window (the panel size until then).
    static Vec2 Size();
    static void SetSize(Vec2 size);
    // x, y, width, height in screen pixels, y measured from the bottom edge.
    static Rect SafeArea();
    static void SetSafeAreaProvider(std::function<Rect()> provider);
    // Screen pixels (y down) to the coordinates of a panel of the given size.
    static Vec2 ScreenToPanel(Vec2 p, Vec2 panelSize);
};

}  // namespace engine::ui
