/*
 * Builds the bar as nested elements, a background holding the fill and then the title, and keeps
 * the fill's width in step with three numbers. The number setters and the attribute reader store
 * their input as it comes and then call Sync, which works out the width.
 */
#include "engine/ui/ProgressBar.h"

#include <algorithm>

namespace engine::ui {

ProgressBar::ProgressBar() {
    AddClass("ui-progress-bar");
    auto background = std::make_unique<Element>();
    background->AddClass("ui-progress-bar__background");
    background->SetPickingMode(PickingMode::Ignore);
    auto fill = std::make_unique<Element>();
    fill->AddClass("ui-progress-bar__progress");
    fill->SetPickingMode(PickingMode::Ignore);
    fill_ = background->AddDirect(std::move(fill));
    auto title = std::make_unique<Label>();
    title->AddClass("ui-progress-bar__title");
    title->SetPickingMode(PickingMode::Ignore);
    title_ = background->AddDirect(std::move(title));
    AddDirect(std::move(background));
    Sync();
}

void ProgressBar::SetValue(float v) {
    value_ = v;
    Sync();
}

void ProgressBar::SetLowValue(float v) {
    low_ = v;
    Sync();
}

void ProgressBar::SetHighValue(float v) {
    high_ = v;
    Sync();
}

void ProgressBar::ApplyAttributes(const Attributes& a) {
    low_ = a.GetFloat("low-value", low_);
    high_ = a.GetFloat("high-value", high_);
    value_ = a.GetFloat("value", value_);
    if (auto t = a.Get("title")) SetTitle(*t);
    Sync();
}

void ProgressBar::Sync() {
    const float span = high_ - low_;
    // With low 20, high 120 and value 45 the share is 25 / 100, so the fill gets 25%. Equal ends
    // give 0 instead of a division by zero.
    const float t = span != 0 ? std::clamp((value_ - low_) / span, 0.f, 1.f) : 0.f;
    fill_->Style().SetWidth(Length::Percent(t * 100));
}

}  // namespace engine::ui
