/*
 * Declares a message dialog with short forms for common cases and ShowMessageBox as the full form
 * behind them. One set of elements and callbacks serves every message, so a show during an open
 * box overwrites it instead of queueing.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// Only a pointer and a reference are needed here, which keeps Modal's header out of the includes.
class Modal;

// The alert and confirmation dialog. It holds one pending confirmation: a new show replaces the
// callbacks of the previous one.
class MessageBox : public Base::AbsolutePositionVisualElement {
public:
    using Callback = std::function<void()>;

    static inline const engine::ui::TypeInfo kType{"MessageBox", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "MessageBox";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    // Default button texts, used by the forms that take none.
    static constexpr std::string_view confirmText = "确认";
    static constexpr std::string_view cancelText = "取消";
    static constexpr std::string_view untitledUss = "messageBox--untitled";

    MessageBox();

    // isConfirm decides only whether the cancel button is displayed. The text views are needed
    // just during the call, while the callbacks are kept.
    void ShowMessageBox(bool isConfirm, std::optional<std::string_view> title, std::string_view content,
                        std::string_view confirmBtnText, std::string_view cancelBtnText,
                        Callback confirmCallBack, Callback cancelCallBack, bool confirmClose);

    void Alert(std::string_view content);
    // Shows one button with its own text; btnCallBack may be empty.
    void Alert(std::optional<std::string_view> title, std::string_view content, std::string_view btnText,
               Callback btnCallBack, bool confirmClose = true);
    // Cancelling here just closes the box, as no cancel callback is stored. A bool as the fourth
    // argument selects this form.
    void Confirm(std::optional<std::string_view> title, std::string_view content, Callback confirmCallBack,
                 bool confirmClose = true);
    void Confirm(std::optional<std::string_view> title, std::string_view content, Callback confirmCallBack,
                 Callback cancelCallBack, bool confirmClose = true);
    void Confirm(std::optional<std::string_view> title, std::string_view content,
                 std::string_view confirmBtnText, std::string_view cancelBtnText, Callback confirmCallBack,
                 Callback cancelCallBack, bool confirmClose = true);

    // Lets a caller block both buttons, for example while work started by a confirm that keeps the
    // box open is pending.
    void SetBtnEnabled(bool enable);
    void Close();

    // The handlers behind the buttons; calling them from code has the same effect as a click, even
    // when the buttons are disabled.
    void ConfirmClick();
    void CancelClick();

    Modal& GetModal() const { return *modal; }
    engine::ui::Label& TitleLabel() const { return *titleLabel; }
    engine::ui::Label& ContentLabel() const { return *contentLabel; }
    engine::ui::Button& BtnConfirm() const { return *btnConfirm; }
    engine::ui::Button& BtnCancel() const { return *btnCancel; }

private:
    Modal* modal;
    engine::ui::Label* titleLabel;
    engine::ui::Label* contentLabel;
    engine::ui::Button* btnConfirm;
    engine::ui::Button* btnCancel;
    // Stay stored after a click or Close, until the next show replaces them.
    Callback btnConfirmCallBack, btnCancelCallBack;
    // Written by each show, so the value from one message never carries over to the next.
    bool confirmClose = true;
};

}  // namespace Tolvane::UI::Library
