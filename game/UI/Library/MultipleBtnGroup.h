#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Element.h"

namespace Tolvane::UI::Library {

// The row of multiplier buttons of a tab panel: how many levels or items one purchase click buys.
// With the break-through choice the last button buys up to the next multiplier level (multiple 0).
class MultipleBtnGroup : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"MultipleBtnGroup", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    static constexpr std::string_view multipleBtnNamePrefix = "MultipleBtn";
    static constexpr std::string_view checkedUss = "multipleChecked";
    static constexpr std::string_view multipleBtnUss = "multipleBtn";

    MultipleBtnGroup();

    void CheckedMultiple(int index);
    std::int32_t GetCheckedMultiple() const { return multiples.at(static_cast<std::size_t>(checkIndex)); }
    int CheckIndex() const { return checkIndex; }
    // Replaces the one action run after the selection changes.
    void AddCheckListener(std::function<void()> action) { checkAction = std::move(action); }

    bool EnableNextMultiple() const { return enableNextMultiple; }
    void SetEnableNextMultiple(bool value);

    const std::vector<engine::ui::Button*>& MultipleButtons() const { return multipleButtons; }
    const std::vector<std::int32_t>& Multiples() const { return multiples; }

    std::function<void()> checkAction;

    // "enableNextMultiple" (default false).
    void ApplyAttributes(const engine::ui::Attributes& a) override;

private:
    std::vector<engine::ui::Button*> multipleButtons;
    std::vector<std::int32_t> multiples;
    int checkIndex = 0;
    bool enableNextMultiple = false;
};

}  // namespace Tolvane::UI::Library
