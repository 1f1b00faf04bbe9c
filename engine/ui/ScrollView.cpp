/*
 * Scrolls vertically by shifting the content's draw offset, with the scroller's value as the one
 * place where the position is kept. Drags, the wheel and ScrollTo all go through SetScrollOffset.
 * After a release the content either coasts on or eases to a resting offset; both phases run in
 * Coast on the one schedule inertia_, and settling_ tells them apart.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Panel.h"

namespace engine::ui {

ScrollView::ScrollView() {
    AddClass("ui-scroll-view");
    auto viewport = std::make_unique<Element>();
    viewport->AddClass("ui-scroll-view__viewport");
    viewport->SetPickingMode(PickingMode::Ignore);
    auto content = std::make_unique<Element>();
    content->AddClass("ui-scroll-view__content");
    content->SetPickingMode(PickingMode::Ignore);
    content_ = viewport->AddDirect(std::move(content));
    viewport_ = AddDirect(std::move(viewport));
    scroller_ = AddDirect(std::make_unique<Scroller>());
    scroller_->onValueChanged.Add([this](const ChangeEvent<float>&) { ApplyOffset(); });
    // The view's own box may stay put while its content grows or shrinks.
    content_->onGeometryChanged.Add([this](const GeometryChangedEvent&) { OnLayout(); });
    viewport_->onGeometryChanged.Add([this](const GeometryChangedEvent&) { OnLayout(); });
    inertia_ = &Schedule([this] { Coast(); }, 0);
    inertia_->Pause();
}

void ScrollView::ApplyAttributes(const Attributes& a) {
    SetSnapInterval(a.GetFloat("snap-interval", snapInterval_));
}

void ScrollView::SetScrollOffset(Vec2 offset) {
    scroller_->SetValue(offset.y);
    ApplyOffset();
}

void ScrollView::ApplyOffset() {
    content_->SetDrawOffset({0, -scroller_->Value()});
}

void ScrollView::ScrollTo(Element& e) {
    if (!content_->Contains(&e)) return;
    float top = 0;
    // Adds up the positions from the element to the content. The Contains check above ensures that
    // the walk meets content_.
    for (const Element* x = &e; x != content_; x = x->Parent())
        top += x->LayoutRect().y;
    const float bottom = top + e.Height();
    const float view = viewport_->Height();
    float offset = scroller_->Value();
    // Moves no further than needed: at offset 100 with a view of 200, an element from 250 to 340
    // gives 340 − 200 = 140. One taller than the view is aligned by its top.
    if (top < offset || bottom - top > view)
        offset = top;
    else if (bottom > offset + view)
        offset = bottom - view;
    SetScrollOffset({0, offset});
}

void ScrollView::OnLayout() {
    const float view = viewport_->Height();
    const float contentH = content_->Height();
    // Content shorter than the view gets a range of 0 and cannot scroll.
    scroller_->SetHighValue(std::max(0.f, contentH - view));
    scroller_->SetViewRatio(contentH > 0 ? view / contentH : 1);
    ApplyOffset();
}

void ScrollView::OnPointerDown(PointerEvent& e) {
    dragging_ = true;
    settling_ = false;
    velocity_ = 0;
    inertia_->Pause();
    dragStartY_ = lastY_ = e.position.y;
    dragStartOffset_ = scroller_->Value();
    lastTime_ = GetPanel() ? GetPanel()->Time() : 0;
}

void ScrollView::OnPointerMove(PointerEvent& e) {
    if (!dragging_) return;
    const float now = GetPanel() ? GetPanel()->Time() : 0;
    const float dt = now - lastTime_;
    if (dt > 0) {
        const float v = (lastY_ - e.position.y) / dt;
        // Weighting the newest speed by 0.8 evens out single jerky moves while still following the
        // finger closely.
        velocity_ = velocity_ * 0.2f + v * 0.8f;
        lastTime_ = now;
    }
    lastY_ = e.position.y;
    // Measured from the press point instead of added move by move, so rounding does not build up.
    SetScrollOffset({0, dragStartOffset_ + (dragStartY_ - e.position.y)});
}

void ScrollView::OnPointerUp(PointerEvent& e, bool) {
    OnPointerMove(e);
    dragging_ = false;
    if (std::fabs(velocity_) > 50) {
        lastTime_ = GetPanel() ? GetPanel()->Time() : 0;
        inertia_->Resume();
    } else {
        Settle();
    }
}

float ScrollView::RestOffset() const {
    const float value = scroller_->Value();
    if (snapInterval_ <= 0) return value;
    const float high = scroller_->HighValue();
    // The end of the list is a resting place too, so the last row is never out of reach.
    if (high - value < snapInterval_ / 2) return high;
    return std::clamp(std::round(value / snapInterval_) * snapInterval_, 0.f, high);
}

void ScrollView::Settle() {
    if (std::fabs(RestOffset() - scroller_->Value()) < 0.5f) {
        SetScrollOffset({0, RestOffset()});
        return;
    }
    settling_ = true;
    velocity_ = 0;
    lastTime_ = GetPanel() ? GetPanel()->Time() : 0;
    inertia_->Resume();
}

void ScrollView::Coast() {
    const float now = GetPanel() ? GetPanel()->Time() : lastTime_;
    // The cap keeps a long pause between frames from turning into a big jump.
    const float dt = std::min(now - lastTime_, 0.1f);
    lastTime_ = now;
    if (dt <= 0) return;
    if (settling_) {
        const float target = RestOffset();
        const float value = scroller_->Value();
        // Covers a share of the remaining way, 28% for a step of 0.02; the limit of 1 prevents
        // overshooting.
        const float next = value + (target - value) * std::min(1.f, dt * 14);
        if (std::fabs(target - next) < 0.5f) {
            SetScrollOffset({0, target});
            settling_ = false;
            inertia_->Pause();
        } else {
            SetScrollOffset({0, next});
        }
        return;
    }
    const float before = scroller_->Value();
    SetScrollOffset({0, before + velocity_ * dt});
    velocity_ *= std::exp(-4.f * dt);
    // An offset that did not change means the end of the range is reached, so the remaining speed
    // is dropped.
    if (std::fabs(velocity_) < 20 || scroller_->Value() == before) {
        velocity_ = 0;
        inertia_->Pause();
        Settle();
    }
}

bool ScrollView::OnWheel(PointerEvent& e) {
    if (scroller_->HighValue() <= 0) return false;
    // One wheel unit moves by one snap interval, or by 80 without snapping; Settle then lines up
    // fractional steps.
    SetScrollOffset({0, scroller_->Value() - e.wheelY * (snapInterval_ > 0 ? snapInterval_ : 80)});
    Settle();
    return true;
}

}  // namespace engine::ui
