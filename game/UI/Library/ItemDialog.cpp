/*
 * Drives a dialog that shows one item and waits for confirm or refresh. Show fills the parts,
 * stores the callbacks and opens the modal; the two click handlers run those callbacks. Confirming
 * closes the dialog unless its callback has shown another item, while refreshing leaves it open.
 */
#include "UI/Library/ItemDialog.h"

#include "UI/Library/Modal.h"
#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

using detail::Part;
using engine::ui::Button;
using engine::ui::Label;

ItemDialog::ItemDialog() : AbsolutePositionVisualElement(kTemplate) {
    modal = &Part<Modal>(*container, {}, kTemplate);
    titleLabel = &Part<Label>(*modal, "Title", kTemplate);
    itemImg = &Part(*modal, "ItemImg", kTemplate);
    nameLabel = &Part<Label>(*modal, "ItemName", kTemplate);
    descLabel = &Part<Label>(*modal, "Desc", kTemplate);
    btnConfirm = &Part<Button>(*modal, "BtnConfirm", kTemplate);
    refreshBtn = &Part<Button>(*modal, "RefreshBtn", kTemplate);
    btnConfirm->SetClickAction([this] { ConfirmClick(); });
    refreshBtn->SetClickAction([this] { RefreshBtnClick(); });
    // Starts hidden without a transition, until the first Show.
    modal->HideUIAndNoAnimation();
}

void ItemDialog::Show(std::string_view title, std::string_view name, std::string_view desc,
                      const engine::Sprite& icon, bool seamless, Callback confirm, Callback refresh) {
    titleLabel->SetText(title);
    itemImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(icon));
    nameLabel->SetText(name);
    descLabel->SetText(desc);
    // ConfirmClick disabled the button for the previous item.
    btnConfirm->SetEnabled(true);
    itemImg->EnableClass(seamLessUss, seamless);
    confirmCallback = std::move(confirm);
    refreshCallback = std::move(refresh);
    // An empty refresh callback is what selects the one-button form.
    refreshBtn->SetVisible(static_cast<bool>(refreshCallback));
    modal->EnableClass(singleButtonUss, !refreshCallback);
    ++shows_;
    modal->ShowUI();
}

void ItemDialog::RefreshView(std::string_view name, std::string_view desc, const engine::Sprite& icon) {
    itemImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(icon));
    nameLabel->SetText(name);
    descLabel->SetText(desc);
}

void ItemDialog::Hide() {
    modal->HideUI();
    // Dropping the callbacks also releases whatever they captured.
    confirmCallback = nullptr;
    refreshCallback = nullptr;
}

void ItemDialog::ConfirmClick() {
    btnConfirm->SetEnabled(false);
    detail::PlayBtnConfirm();
    // If shows_ is 4 and the callback calls Show, it becomes 5, the values differ and Hide is
    // skipped.
    const auto shows = shows_;
    // Runs a copy, because Show or Hide inside the callback overwrites the stored function while
    // it is executing.
    if (auto callback = confirmCallback) callback();
    // A callback that opened the next item keeps it open.
    if (shows_ == shows) Hide();
}

void ItemDialog::RefreshBtnClick() {
    detail::PlayBtnConfirm();
    if (auto callback = refreshCallback) callback();
}

}  // namespace Tolvane::UI::Library
