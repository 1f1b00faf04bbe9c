/*
 * Keeps the label's text equal to the three pieces by rebuilding the whole string after each
 * change.
 */
#include "UI/Library/LabelEx.h"

namespace Tolvane::UI::Library {

LabelEx::LabelEx() {
    // Virtual calls do not reach a derived class during construction, so a subclass overriding
    // GetTextFunc must call ChangeText itself.
    SetMiddleText(LabelEx::GetTextFunc());
}

void LabelEx::SetPrefixText(std::string_view text) {
    prefixText = text;
    UpdateText();
}

void LabelEx::SetMiddleText(std::string_view text) {
    middleText = text;
    UpdateText();
}

void LabelEx::SetSuffixText(std::string_view text) {
    suffixText = text;
    UpdateText();
}

void LabelEx::UpdateText() {
    SetText(prefixText + middleText + suffixText);
}

void LabelEx::ApplyAttributes(const engine::ui::Attributes& a) {
    SetPrefixText(a.GetString("prefix-text"));
    SetMiddleText(a.GetString("middle-text"));
    SetSuffixText(a.GetString("suffix-text"));
}

}  // namespace Tolvane::UI::Library
