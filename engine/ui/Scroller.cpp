/*
 * Keeps a scroll position inside its range and draws it as a thumb sized and placed in percent.
 * Changes of limit or ratio end in OnValueChanged, since they move the thumb even when the value
 * stays put.
 */
#include "engine/ui/Scroller.h"

#include <algorithm>

namespace engine::ui {

Scroller::Scroller() {
    AddClass("ui-scroller");
    SetPickingMode(PickingMode::Ignore);
    auto thumb = std::make_unique<Element>();
    thumb->AddClass("ui-scroller__thumb");
    thumb->SetPickingMode(PickingMode::Ignore);
    thumb_ = AddDirect(std::move(thumb));
    OnValueChanged();
}

void Scroller::SetLowValue(float v) {
    low_ = v;
    SetValue(value_);
    OnValueChanged();
}

void Scroller::SetHighValue(float v) {
    if (v == high_) return;
    high_ = v;
    SetValue(value_);
    OnValueChanged();
}

void Scroller::SetViewRatio(float ratio) {
    ratio = std::clamp(ratio, 0.f, 1.f);
    if (ratio == ratio_) return;
    ratio_ = ratio;
    OnValueChanged();
}

float Scroller::Sanitize(float v) const {
    return std::clamp(v, std::min(low_, high_), std::max(low_, high_));
}

void Scroller::OnValueChanged() {
    const float span = high_ - low_;
    // With range 0 to 300, ratio 0.25 and value 150, the thumb is 25% high and starts at 37.5%.
    const float t = span > 0 ? (value_ - low_) / span : 0;
    thumb_->Style().SetHeight(Length::Percent(ratio_ * 100));
    thumb_->Style().SetTop(Length::Percent(t * (1 - ratio_) * 100));
    SetVisible(span > 0);
}

}  // namespace engine::ui
