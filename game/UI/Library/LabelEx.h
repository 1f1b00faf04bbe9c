#pragma once

#include <string>
#include <string_view>

#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A label whose text is always prefix + middle + suffix.
class LabelEx : public engine::ui::Label {
public:
    static inline const engine::ui::TypeInfo kType{"LabelEx", &Label::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    LabelEx();

    const std::string& PrefixText() const { return prefixText; }
    const std::string& MiddleText() const { return middleText; }
    const std::string& SuffixText() const { return suffixText; }
    void SetPrefixText(std::string_view text);
    void SetMiddleText(std::string_view text);
    void SetSuffixText(std::string_view text);

    virtual std::string GetTextFunc() { return {}; }
    void ChangeText() { SetMiddleText(GetTextFunc()); }
    void UpdateText();

    // "prefix-text", "middle-text", "suffix-text"; the label's own "text" is not offered.
    void ApplyAttributes(const engine::ui::Attributes& a) override;

protected:
    std::string prefixText, middleText, suffixText;
};

}  // namespace Tolvane::UI::Library
