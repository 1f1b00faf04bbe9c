/*
 * Picks the side to match from the current screen size, then leaves the scaling itself to the base
 * class.
 */
#include "UGUI/CanvasScalerEx.h"

#include "engine/scene/GameObject.h"

namespace UGUI {

void CanvasScalerEx::Handle() {
    if (auto* canvas = Owner().GetComponent<engine::Canvas>();
        canvas && referenceResolution.x > 0 && referenceResolution.y > 0) {
        const engine::Vec2 screen = canvas->ScreenSize();
        // For a 1080x1920 reference, a 1080x2400 screen gives 1.0 < 1.25, so the width (0) is
        // matched; equal ratios take the height (1).
        matchWidthOrHeight = screen.x / referenceResolution.x < screen.y / referenceResolution.y ? 0.0f : 1.0f;
    }
    CanvasScaler::Handle();
}

}  // namespace UGUI
