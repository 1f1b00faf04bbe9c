#pragma once

#include <vector>

#include "engine/ui/BaseField.h"
#include "engine/ui/RadioButton.h"

namespace engine::ui {

// A set of radio buttons with the index of the one that is on as its value (-1: none). The
// "choices" attribute ("a,b") creates one button per caption; buttons placed inside count too.
class RadioButtonGroup : public BaseField<int> {
public:
    static inline const TypeInfo kType{"RadioButtonGroup", &Element::kType};
    const TypeInfo& Type() const override { return kType; }

    RadioButtonGroup();
    void ApplyAttributes(const Attributes& a) override;
    std::vector<RadioButton*> Buttons();
    // Called by a member button that was tapped on.
    void OnButtonChosen(RadioButton& button);

protected:
    void OnValueChanged() override;
    void OnLayout() override;
};

}  // namespace engine::ui
