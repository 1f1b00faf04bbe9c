/*
 * Times each press from pointer down to the release or exit that ends it, then reports a long
 * press or lets the click through. The click has to arrive after the release, because the release
 * sets the flag that mutes it.
 */
#include "UGUI/ButtonEx.h"

#include "engine/core/Time.h"

namespace UGUI {

void ButtonEx::OnPointerDown(engine::Vec2 point) {
    CanvasButton::OnPointerDown(point);
    if (longPressWithInteractable && !IsInteractable()) return;
    isDown = true;
    lastDownTime = engine::Time::Elapsed();
    // A new press forgets the last long press, which would otherwise swallow this click.
    longPressTrigger = false;
}

void ButtonEx::OnPointerUp(engine::Vec2 point) {
    CanvasButton::OnPointerUp(point);
    CheckLongPress();
}

void ButtonEx::OnPointerExit(engine::Vec2 point) {
    CanvasButton::OnPointerExit(point);
    CheckLongPress();
}

void ButtonEx::OnPointerClick(engine::Vec2 point) {
    // The release that ends a long press is not also a click.
    if (!longPressTrigger) CanvasButton::OnPointerClick(point);
}

void ButtonEx::CheckLongPress() {
    if (!isDown || !IsActiveAndEnabled()) return;
    // Cleared before the time check, so an exit followed by a release raises OnLongPress once at
    // most.
    isDown = false;
    if (engine::Time::Elapsed() - lastDownTime >= longPressTime) {
        if (OnLongPress) OnLongPress();
        longPressTrigger = true;
    }
}

}  // namespace UGUI
