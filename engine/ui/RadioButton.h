#pragma once

#include "engine/ui/Toggle.h"

namespace engine::ui {

// A toggle that a tap only turns on. Inside a RadioButtonGroup, turning one on turns the
// others off and sets the group's value.
class RadioButton : public Toggle {
public:
    static inline const TypeInfo kType{"RadioButton", &Toggle::kType};
    const TypeInfo& Type() const override { return kType; }

    RadioButton();

protected:
    void OnTap() override;
};

}  // namespace engine::ui
