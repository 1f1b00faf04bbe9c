/*
 * Finds the icon and name elements in the template, fills them in one call and forwards icon focus
 * to callers.
 */
#include "UI/Library/ItemBox.h"

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

ItemBox::ItemBox() : CustomVisualElement(kTemplate) {
    itemImg = &detail::Part(*container, "ItemImg", kTemplate);
    nameLabel = &detail::Part<engine::ui::Label>(*container, "ItemName", kTemplate);
}

// The grey class is left as it is, so a reused cell keeps it until SetIconGrey changes it.
void ItemBox::SetItem(std::string_view name, const engine::Sprite& img, bool seamless) {
    nameLabel->SetText(name);
    itemImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(img));
    itemImg->EnableClass(seamlessUss, seamless);
}

void ItemBox::AddIconFocusEvent(std::function<void(engine::ui::Rect)> action) {
    // Measured at each focus, so the rectangle matches the icon's current place.
    itemImg->onFocusIn.Add([this, action = std::move(action)] { action(itemImg->WorldBound()); });
}

void ItemBox::AddIconBlurEvent(std::function<void()> action) {
    itemImg->onFocusOut.Add(std::move(action));
}

}  // namespace Tolvane::UI::Library
