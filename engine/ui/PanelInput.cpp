/*
 * Turns pointer, wheel and key input into calls on elements. Pick finds the topmost element on an
 * up-to-date layout, and a press then settles two roles: captured_, which receives the moves and
 * the release, and scrollHost_, a scrolling element that may take the drag over. While pressed_ is
 * set, moves and releases of pointers other than pressPointer_ leave the press alone. Text and
 * keys go to focused_. The return values say whether the UI took the input.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

// Pointer and focus: picking, hover, the press and its capture, drags taken over by scroll views, wheel
// and SDL events.
namespace engine::ui {

// Children are tried last to first, so the later sibling wins an overlap, and before their parent.
// They may stick out of the parent's rectangle and still be hit unless its overflow is Hidden. An
// invisible element is not hit itself, but its children are still tried. The rectangle is half
// open: at width 100, x = 100 is already outside.
Element* Panel::PickIn(Element& e, Vec2 world) {
    if (e.shown_.display == Display::None) return nullptr;
    const Vec2 local = e.WorldToLocal(world);
    const bool inside =
        local.x >= 0 && local.y >= 0 && local.x < e.layout_.width && local.y < e.layout_.height;
    if (e.shown_.overflow == Overflow::Hidden && !inside) return nullptr;
    for (std::size_t i = e.children_.size(); i-- > 0;)
        if (Element* hit = PickIn(*e.children_[i], world)) return hit;
    if (inside && e.pickingMode_ == PickingMode::Position && e.shown_.visibility == Visibility::Visible)
        return &e;
    return nullptr;
}

Element* Panel::Pick(Vec2 p) {
    // Can run layout and geometry handlers, so the tree may change inside a pick.
    Refresh();
    return PickIn(*root_, p);
}

void Panel::SetFocus(Element* e) {
    if (e == focused_) return;
    Element* old = focused_;
    // Set before the handlers run, so they already see the new focus and can move it on.
    focused_ = e;
    if (old) {
        old->MarkStyleDirty();
        old->OnFocusChanged(false);
        old->onFocusOut.Emit();
    }
    // The old element's handler may have moved the focus again.
    if (e && focused_ == e) {
        e->MarkStyleDirty();
        e->OnFocusChanged(true);
        e->onFocusIn.Emit();
    }
}

void Panel::SetHoverChain(Element* target) {
    // The chain runs from the target up to the root. Moving from a child to its sibling clears
    // kHover on the old child and keeps it on their parent; a null target clears it on the whole
    // old chain.
    std::vector<Element*> chain;
    for (Element* e = target; e; e = e->parent_)
        chain.push_back(e);
    for (Element* old : hovered_)
        if (std::find(chain.begin(), chain.end(), old) == chain.end()) old->SetPseudoState(kHover, false);
    for (Element* e : chain)
        e->SetPseudoState(kHover, true);
    hovered_ = std::move(chain);
}

void Panel::CancelPress() {
    if (captured_) {
        captured_->SetPseudoState(kActive, false);
        captured_->OnPointerCancel();
    }
    captured_ = nullptr;
    scrollHost_ = nullptr;
    pressed_ = false;
}

bool Panel::PointerDown(Vec2 p, int pointerId) {
    if (pressed_) CancelPress();
    Element* target = Pick(p);
    if (!target) {
        SetFocus(nullptr);
        return false;
    }
    Element* focusable = nullptr;
    for (Element* e = target; e; e = e->parent_) {
        if (e->focusable_) {
            focusable = e;
            break;
        }
    }
    // A press on a disabled control goes nowhere, except that a drag from it still scrolls the
    // list around it.
    auto live = [](Element* e) -> Element* {
        if (!e || e->EnabledInHierarchy()) return e;
        for (Element* up = e->parent_; up; up = up->parent_)
            if (up->TakesOverDrags() && up->EnabledInHierarchy()) return up;
        return nullptr;
    };
    // A press on a disabled element leaves the focus alone and still counts as taken, so it does
    // not reach the world underneath.
    if (!target->EnabledInHierarchy()) {
        target = live(target);
        if (!target) return true;
    } else {
        SetFocus(focusable && focusable->EnabledInHierarchy() ? focusable : nullptr);
        // Focus handlers may have changed the tree; find the handlers again from a fresh pick.
        target = live(Pick(p));
        if (!target) return true;
    }
    for (Element* e = target; e; e = e->parent_) {
        if (e->HandlesPointer()) {
            captured_ = e;
            break;
        }
    }
    // The search for a scroll host starts above the captured control; a control that takes over
    // drags itself needs no host.
    if (!(captured_ && captured_->TakesOverDrags())) {
        for (Element* e = captured_ ? captured_->parent_ : target; e; e = e->parent_) {
            if (e->TakesOverDrags()) {
                scrollHost_ = e;
                break;
            }
        }
    }
    // Without a captured control the press is still held, so a scroll host can pick it up once the
    // pointer moves far enough.
    pressed_ = true;
    pressAt_ = p;
    pressPointer_ = pointerId;
    if (captured_) {
        captured_->SetPseudoState(kActive, true);
        PointerEvent ev{p, captured_->WorldToLocal(p), pointerId, 0};
        captured_->OnPointerDown(ev);
    }
    return true;
}

bool Panel::PointerMove(Vec2 p, int pointerId) {
    if (!pressed_ || pointerId != pressPointer_) {
        Element* hit = Pick(p);
        SetHoverChain(hit);
        return hit != nullptr;
    }
    if (scrollHost_ && captured_ != scrollHost_ && !(captured_ && captured_->KeepsDrag())) {
        const float dx = p.x - pressAt_.x, dy = p.y - pressAt_.y;
        // The takeover needs more than 12 units: 8 across and 9 down gives 145 against 144 and
        // passes, 12 straight down does not.
        if (dx * dx + dy * dy > 12.f * 12.f) {
            if (captured_) {
                captured_->SetPseudoState(kActive, false);
                captured_->OnPointerCancel();
            }
            captured_ = scrollHost_;
            // The scroll view gets its press at the original point and the current position as a
            // move right after, so the distance already dragged is not lost.
            PointerEvent start{pressAt_, captured_->WorldToLocal(pressAt_), pointerId, 0};
            captured_->OnPointerDown(start);
        }
    }
    if (captured_) {
        PointerEvent ev{p, captured_->WorldToLocal(p), pointerId, 0};
        captured_->OnPointerMove(ev);
    }
    return true;
}

bool Panel::PointerUp(Vec2 p, int pointerId) {
    if (!pressed_ || pointerId != pressPointer_) return Pick(p) != nullptr;
    // The press is cleared before the handler runs, so a handler that detaches elements finds no
    // press left to cancel.
    pressed_ = false;
    Element* target = captured_;
    captured_ = nullptr;
    scrollHost_ = nullptr;
    if (target) {
        target->SetPseudoState(kActive, false);
        PointerEvent ev{p, target->WorldToLocal(p), pointerId, 0};
        const bool inside = ev.localPosition.x >= 0 && ev.localPosition.y >= 0 &&
                            ev.localPosition.x < target->Width() && ev.localPosition.y < target->Height();
        target->OnPointerUp(ev, inside);
    }
    return true;
}

bool Panel::Wheel(Vec2 p, float dy) {
    Element* target = Pick(p);
    // The wheel climbs from the target until an enabled element takes it; if none does, the result
    // is still true because the pointer is over the UI.
    for (Element* e = target; e; e = e->parent_) {
        PointerEvent ev{p, e->WorldToLocal(p), 0, dy};
        if (e->EnabledInHierarchy() && e->OnWheel(ev)) return true;
    }
    return target != nullptr;
}

Vec2 Panel::Touch(const SDL_Event& ev) const {
    if (touchMap_) return touchMap_(ev.tfinger.x, ev.tfinger.y);
    return {ev.tfinger.x * width_, ev.tfinger.y * height_};
}

bool Panel::HandleEvent(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report touches as mouse events; taking those here would handle one
            // finger twice.
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            return PointerDown({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) return false;
            return PointerUp({static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)});
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
            return PointerMove(lastMouse_);
        case SDL_MOUSEWHEEL:
            return Wheel(lastMouse_, static_cast<float>(ev.wheel.y));
        case SDL_FINGERDOWN:
            return PointerDown({ev.tfinger.x * width_, ev.tfinger.y * height_},
                               static_cast<int>(ev.tfinger.fingerId));
        case SDL_FINGERMOTION:
            return PointerMove({ev.tfinger.x * width_, ev.tfinger.y * height_},
                               static_cast<int>(ev.tfinger.fingerId));
        case SDL_FINGERUP:
            return PointerUp({ev.tfinger.x * width_, ev.tfinger.y * height_},
                             static_cast<int>(ev.tfinger.fingerId));
        case SDL_TEXTINPUT:
            return focused_ && focused_->OnTextInput(ev.text.text);
        case SDL_KEYDOWN:
            return focused_ && focused_->OnKey(ev.key);
        default:
            return false;
    }
}

}  // namespace engine::ui
