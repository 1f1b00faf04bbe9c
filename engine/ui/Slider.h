/*
 * Declares a float field that takes its value straight from the pointer: press and move both go
 * through DragTo, so a press alone already jumps to that spot.
 */
#pragma once

#include "engine/ui/BaseField.h"

namespace engine::ui {

// A horizontal slider of a float between low and high value; press and drag set the value.
class Slider : public BaseField<float> {
public:
    static inline const TypeInfo kType{"Slider", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    Slider(float low = 0, float high = 10);
    float LowValue() const { return low_; }
    float HighValue() const { return high_; }
    void SetLowValue(float v);
    void SetHighValue(float v);

    void ApplyAttributes(const Attributes& a) override;
    bool HandlesPointer() const override { return true; }
    bool KeepsDrag() const override { return true; }
    void OnPointerDown(PointerEvent& e) override { DragTo(e); }
    void OnPointerMove(PointerEvent& e) override { DragTo(e); }

protected:
    float Sanitize(float v) const override;
    void OnValueChanged() override;
    void DragTo(const PointerEvent& e);

    // low_ may be above high_: Sanitize sorts the two before clamping, and drags then give falling
    // values from left to right.
    float low_, high_;
    Element* tracker_;
    Element* fill_;
    Element* dragger_;
};

}  // namespace engine::ui
