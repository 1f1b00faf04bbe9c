#pragma once

#include "engine/ui/BaseField.h"

namespace engine::ui {

// The vertical bar of a scroll view: its value is the scroll offset between low and high.
class Scroller : public BaseField<float> {
public:
    static inline const TypeInfo kType{"Scroller", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    Scroller();
    float LowValue() const { return low_; }
    float HighValue() const { return high_; }
    void SetLowValue(float v);
    void SetHighValue(float v);
    // The visible share of the content, for the thumb's length.
    void SetViewRatio(float ratio);

protected:
    float Sanitize(float v) const override;
    void OnValueChanged() override;

    float low_ = 0, high_ = 0, ratio_ = 1;
    Element* thumb_;
};

}  // namespace engine::ui
