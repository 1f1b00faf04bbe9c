/*
 * Resolves the cell's parts from its template and connects callers' callbacks to the buy button
 * and the icon. The buy button holds at most one callback set through this class, while focus and
 * blur callbacks are added without keeping an id.
 */
#include "UI/Library/GoodsItem.h"

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

GoodsItem::GoodsItem() : CustomVisualElement(kTemplate) {
    nameUI = &detail::Part<engine::ui::Label>(*container, "GoodsName", kTemplate);
    iconUI = &detail::Part(*container, "GoodsIcon", kTemplate);
    buyBtnUI = &detail::Part<engine::ui::Button>(*container, "GoodsButton", kTemplate);
    descUI = &detail::Part<engine::ui::Label>(*container, "GoodsDesc", kTemplate);
}

void GoodsItem::SetIcon(const engine::Sprite& image) {
    icon = image;
    iconUI->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(image));
}

void GoodsItem::SetBtnListener(std::function<void()> callback) {
    // Id 0 means that nothing is bound, so an empty callback just unbinds the old one.
    if (btnClickAction) buyBtnUI->onClick.Remove(btnClickAction);
    btnClickAction = callback ? buyBtnUI->onClick.Add(std::move(callback)) : 0;
}

void GoodsItem::AddIconFocusEvent(std::function<void(engine::ui::Rect)> callback) {
    // The rectangle is read when focus arrives, not when the callback is added.
    iconUI->onFocusIn.Add([this, callback = std::move(callback)] { callback(iconUI->WorldBound()); });
}

void GoodsItem::AddIconBlurEvent(std::function<void()> callback) {
    iconUI->onFocusOut.Add(std::move(callback));
}

}  // namespace Tolvane::UI::Library
