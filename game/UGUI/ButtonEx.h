#pragma once

#include <functional>

#include "engine/render/CanvasWidgets.h"

namespace UGUI {

// A canvas button that also knows a long press: held for longPressTime or longer, its release (or the
// pointer leaving it) raises OnLongPress instead of the click.
class ButtonEx : public engine::CanvasButton {
public:
    float longPressTime = 0.5f;
    // A button that is not interactable starts no long press.
    bool longPressWithInteractable = false;
    bool isDown = false;
    // Game time of the press; double, so a press late in a long session still measures to the frame.
    double lastDownTime = 0;
    bool longPressTrigger = false;
    std::function<void()> OnLongPress;

    void OnPointerDown(engine::Vec2 point) override;
    void OnPointerUp(engine::Vec2 point) override;
    void OnPointerExit(engine::Vec2 point) override;
    void OnPointerClick(engine::Vec2 point) override;

private:
    void CheckLongPress();
};

}  // namespace UGUI
