/*
 * Shows alerts and confirmations in one reusable modal. The Alert and Confirm forms fill in
 * defaults and end in ShowMessageBox, which sets every part and both callbacks before it opens the
 * modal. A click then closes the box if it should close, plays a sound and runs the stored
 * callback, in that order.
 */
#include "UI/Library/MessageBox.h"

#include "UI/Library/Modal.h"
#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

using detail::Part;
using engine::ui::Button;
using engine::ui::Label;

MessageBox::MessageBox() : AbsolutePositionVisualElement(kTemplate) {
    modal = &Part<Modal>(*container, {}, kTemplate);
    titleLabel = &Part<Label>(*modal, "Title", kTemplate);
    contentLabel = &Part<Label>(*modal, "Content", kTemplate);
    btnConfirm = &Part<Button>(*modal, "BtnConfirm", kTemplate);
    btnCancel = &Part<Button>(*modal, "BtnCancel", kTemplate);
    btnConfirm->SetClickAction([this] { ConfirmClick(); });
    btnCancel->SetClickAction([this] { CancelClick(); });
    // The box exists hidden until something is shown.
    modal->HideUIAndNoAnimation();
}

void MessageBox::ShowMessageBox(bool isConfirm, std::optional<std::string_view> title,
                                std::string_view content, std::string_view confirmBtnText,
                                std::string_view cancelBtnText, Callback confirmCallBack,
                                Callback cancelCallBack, bool confirmClose_) {
    confirmClose = confirmClose_;
    // No title and an empty title are treated alike: both leave the label blank and set the
    // untitled class.
    titleLabel->SetText(title.value_or(""));
    // Only the look: an alert without a title drops the empty heading row.
    modal->EnableClass(untitledUss, title.value_or("").empty());
    // The opening tag is put before the content so that the line height applies from its first
    // line.
    contentLabel->SetText("<line-height=150%>" + std::string(content));
    btnConfirm->SetText(confirmBtnText);
    btnConfirmCallBack = std::move(confirmCallBack);
    btnCancel->SetText(cancelBtnText);
    btnCancelCallBack = std::move(cancelCallBack);
    // An alert gives the cancel button a text as well, but takes it out of display.
    btnCancel->SetDisplayed(isConfirm);
    // A click that closed the previous box left both buttons disabled.
    SetBtnEnabled(true);
    modal->ShowUI();
}

void MessageBox::Alert(std::string_view content) {
    // Both callbacks are null, so confirming only closes the box.
    ShowMessageBox(false, std::nullopt, content, confirmText, cancelText, nullptr, nullptr, true);
}

void MessageBox::Alert(std::optional<std::string_view> title, std::string_view content,
                       std::string_view btnText, Callback btnCallBack, bool confirmClose_) {
    ShowMessageBox(false, title, content, btnText, cancelText, std::move(btnCallBack), nullptr,
                   confirmClose_);
}

void MessageBox::Confirm(std::optional<std::string_view> title, std::string_view content,
                         Callback confirmCallBack, bool confirmClose_) {
    ShowMessageBox(true, title, content, confirmText, cancelText, std::move(confirmCallBack), nullptr,
                   confirmClose_);
}

void MessageBox::Confirm(std::optional<std::string_view> title, std::string_view content,
                         Callback confirmCallBack, Callback cancelCallBack, bool confirmClose_) {
    ShowMessageBox(true, title, content, confirmText, cancelText, std::move(confirmCallBack),
                   std::move(cancelCallBack), confirmClose_);
}

void MessageBox::Confirm(std::optional<std::string_view> title, std::string_view content,
                         std::string_view confirmBtnText, std::string_view cancelBtnText,
                         Callback confirmCallBack, Callback cancelCallBack, bool confirmClose_) {
    ShowMessageBox(true, title, content, confirmBtnText, cancelBtnText, std::move(confirmCallBack),
                   std::move(cancelCallBack), confirmClose_);
}

void MessageBox::SetBtnEnabled(bool enable) {
    // Both buttons change together, so once one is clicked the other cannot answer the same box.
    btnConfirm->SetEnabled(enable);
    btnCancel->SetEnabled(enable);
}

void MessageBox::Close() {
    // Runs neither callback and leaves them stored. It is the way to close a box shown with
    // confirmClose false after its confirm.
    modal->HideUI();
}

void MessageBox::ConfirmClick() {
    // With confirmClose false the box stays open and its buttons stay enabled, so confirm can be
    // clicked again and runs the callback each time.
    if (confirmClose) {
        SetBtnEnabled(false);
        // Hiding comes before the callback: if the callback shows another box, its ShowUI cancels
        // this hide. In the opposite order the new box would be hidden at once.
        modal->HideUI();
    }
    detail::PlayBtnConfirm();
    // A copy: the callback may open the next box, which replaces the stored one.
    if (auto callback = btnConfirmCallBack) callback();
}

void MessageBox::CancelClick() {
    // Cancel closes the box whatever confirmClose says; disabling the buttons stops a second click
    // while the hide transition runs.
    SetBtnEnabled(false);
    modal->HideUI();
    detail::PlayBtnCancel();
    // Copied for the same reason as in ConfirmClick.
    if (auto callback = btnCancelCallBack) callback();
}

}  // namespace Tolvane::UI::Library
