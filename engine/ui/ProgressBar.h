#pragma once

#include <string_view>

#include "engine/ui/TextElement.h"

namespace engine::ui {

// A bar filled by value between low and high value, with a title over it.
class ProgressBar : public Element {
public:
    static inline const TypeInfo kType{"ProgressBar", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    ProgressBar();
    float Value() const { return value_; }
    void SetValue(float v);
    float LowValue() const { return low_; }
    float HighValue() const { return high_; }
    void SetLowValue(float v);
    void SetHighValue(float v);
    const std::string& Title() const { return title_->Text(); }
    void SetTitle(std::string_view title) { title_->SetText(title); }

    void ApplyAttributes(const Attributes& a) override;

private:
    void Sync();

    float value_ = 0, low_ = 0, high_ = 100;
    Element* fill_;
    Label* title_;
};

}  // namespace engine::ui
