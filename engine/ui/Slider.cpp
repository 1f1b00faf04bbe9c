/*
 * Turns a horizontal position into a value and a value back into a position. DragTo sets the value
 * from the pointer, and OnValueChanged writes the value's fraction of the range to the fill's
 * width and the dragger's left edge.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine::ui {

Slider::Slider(float low, float high) : low_(low), high_(high) {
    AddClass("ui-slider");
    auto make = [](const char* cls) {
        auto e = std::make_unique<Element>();
        e->AddClass(cls);
        e->SetPickingMode(PickingMode::Ignore);
        return e;
    };
    tracker_ = AddDirect(make("ui-slider__tracker"));
    fill_ = tracker_->AddDirect(make("ui-slider__fill"));
    dragger_ = AddDirect(make("ui-slider__dragger"));
    value_ = low_;
    OnValueChanged();
}

void Slider::SetLowValue(float v) {
    low_ = v;
    SetValueWithoutNotify(value_);
    OnValueChanged();
}

void Slider::SetHighValue(float v) {
    high_ = v;
    SetValueWithoutNotify(value_);
    OnValueChanged();
}

void Slider::ApplyAttributes(const Attributes& a) {
    // Both limits are stored before the value, so that clamping sees the new range.
    low_ = a.GetFloat("low-value", low_);
    high_ = a.GetFloat("high-value", high_);
    SetValueWithoutNotify(a.GetFloat("value", value_));
    OnValueChanged();
}

float Slider::Sanitize(float v) const {
    const float lo = std::min(low_, high_), hi = std::max(low_, high_);
    return std::clamp(v, lo, hi);
}

void Slider::OnValueChanged() {
    const float span = high_ - low_;
    // A range may run backwards: from 10 to 0, value 4 gives -6 / -10 = 0.6.
    const float t = span != 0 ? (value_ - low_) / span : 0;
    fill_->Style().SetWidth(Length::Percent(t * 100));
    dragger_->Style().SetLeft(Length::Percent(t * 100));
}

void Slider::DragTo(const PointerEvent& e) {
    const float w = Width();
    // Without a width there is no fraction to compute, and 0 would be divided by.
    if (w <= 0) return;
    const float t = std::clamp(e.localPosition.x / w, 0.f, 1.f);
    SetValue(low_ + (high_ - low_) * t);
}

}  // namespace engine::ui
