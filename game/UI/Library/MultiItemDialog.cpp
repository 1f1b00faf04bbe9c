/*
 * Lists a set of items in a modal and reports back when the player confirms. The constructor looks
 * up the template's parts and hides the modal; Show refills it with one ItemBox per item and
 * stores the callback, and ConfirmClick closes it and then runs that callback.
 */
#include "UI/Library/MultiItemDialog.h"

#include "UI/Library/ItemBox.h"
#include "UI/Library/Modal.h"
#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

using detail::Part;

MultiItemDialog::MultiItemDialog() : AbsolutePositionVisualElement(kTemplate) {
    modal = &Part<Modal>(*container, {}, kTemplate);
    titleLabel = &Part<engine::ui::Label>(*modal, "Title", kTemplate);
    itemContainer = &Part(*modal, "MultiItemContainer", kTemplate);
    btnConfirm = &Part<engine::ui::Button>(*modal, "BtnConfirm", kTemplate);
    btnConfirm->SetClickAction([this] { ConfirmClick(); });
    modal->HideUIAndNoAnimation();
}

void MultiItemDialog::Show(std::string_view title, const std::vector<::UI::Model::ItemModel>& items,
                           Callback confirm) {
    titleLabel->SetText(title);
    btnConfirm->SetEnabled(true);
    itemContainer->Clear();
    for (const auto& item : items)
        itemContainer->Make<ItemBox>()->SetItem(item.Name, item.Img, false);
    modal->ShowUI();
    confirmCallback = std::move(confirm);
}

void MultiItemDialog::ConfirmClick() {
    // Disabled before the hide starts, so a second click cannot confirm twice; the next Show
    // enables it again.
    btnConfirm->SetEnabled(false);
    modal->HideUI();
    detail::PlayBtnConfirm();
    // Calls a copy, because the callback may itself call Show and replace confirmCallback while it
    // runs.
    if (auto callback = confirmCallback) callback();
}

}  // namespace Tolvane::UI::Library
