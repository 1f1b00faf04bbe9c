/*
 * Declares a cell that is filled through SetItem and can be greyed separately. It stores neither
 * name nor sprite, only pointers to the two elements that show them.
 */
#pragma once

#include <functional>
#include <string_view>

#include "UI/Library/CustomVisualElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// An item cell: icon and name. Focus on the icon reports its rectangle (for a tooltip).
class ItemBox : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"ItemBox", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "ItemBox";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    // Both classes are switched on the icon element independently, so an icon can be seamless and
    // grey at once.
    static constexpr std::string_view seamlessUss = "itemBox__img-seamless";
    static constexpr std::string_view greyUss = "itemBox__img-grey";

    ItemBox();

    void SetItem(std::string_view name, const engine::Sprite& img, bool seamless);
    void SetIconGrey(bool grey) { itemImg->EnableClass(greyUss, grey); }
    // Callbacks go to the icon's focus signal with Add and no id is kept, so this class offers no
    // way to remove one.
    void AddIconFocusEvent(std::function<void(engine::ui::Rect)> action);
    void AddIconBlurEvent(std::function<void()> action);

    engine::ui::Element& ItemImg() const { return *itemImg; }
    engine::ui::Label& NameLabel() const { return *nameLabel; }

private:
    engine::ui::Element* itemImg;
    engine::ui::Label* nameLabel;
};

}  // namespace Tolvane::UI::Library
