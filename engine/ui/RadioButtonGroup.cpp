/*
 * Ties a set of radio buttons to one integer, the position of the chosen button in the list that
 * Buttons() returns. A tapped button is looked up there and its index becomes the value; the
 * button states are then derived from the value, without notifying.
 */
#include "engine/ui/RadioButtonGroup.h"

namespace engine::ui {

RadioButtonGroup::RadioButtonGroup() {
    AddClass("ui-radio-button-group");
    value_ = -1;
}

void RadioButtonGroup::ApplyAttributes(const Attributes& a) {
    if (auto choices = a.Get("choices")) {
        std::string_view rest = *choices;
        while (!rest.empty()) {
            // A caption runs to the next comma: "a,,b" gives an empty middle button, but a
            // trailing comma adds none.
            const auto comma = rest.find(',');
            auto button = std::make_unique<RadioButton>();
            button->SetText(rest.substr(0, comma));
            Add(std::move(button));
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        }
    }
    // Runs after the buttons exist, so that they can take up the state.
    SetValueWithoutNotify(a.GetInt("value", Value()));
    OnValueChanged();
}

std::vector<RadioButton*> RadioButtonGroup::Buttons() {
    auto all = QueryAll<RadioButton>();
    return all;
}

void RadioButtonGroup::OnButtonChosen(RadioButton& button) {
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == &button) {
            SetValue(static_cast<int>(i));
            return;
        }
    }
}

void RadioButtonGroup::OnValueChanged() {
    const auto buttons = Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->SetValueWithoutNotify(static_cast<int>(i) == Value());
}

// Buttons added after the value was set pick up their state here.
void RadioButtonGroup::OnLayout() {
    OnValueChanged();
}

}  // namespace engine::ui
