/*
 * Declares a dialog that is reused for one item after another. Show starts a new item with its own
 * callbacks, RefreshView swaps the item's content under the same callbacks, and Hide ends it.
 * Clicks on the two buttons arrive at ConfirmClick and RefreshBtnClick.
 */
#pragma once

#include <functional>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A forward declaration is enough for the pointer and reference here; code that uses GetModal()
// needs the full type.
class Modal;

// The one-item result dialog, with an optional refresh (re-roll) button.
class ItemDialog : public Base::AbsolutePositionVisualElement {
public:
    using Callback = std::function<void()>;

    static inline const engine::ui::TypeInfo kType{"ItemDialog", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "ItemDialog";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    static constexpr std::string_view seamLessUss = "itemDialog_img-seamless";
    // Only the look: without a refresh button the confirm button sits alone in the middle.
    static constexpr std::string_view singleButtonUss = "itemDialog--single";

    ItemDialog();

    void Show(std::string_view title, std::string_view name, std::string_view desc,
              const engine::Sprite& icon, bool seamless, Callback confirmCallback, Callback refreshCallback);
    // The form without refresh: the icon is not seamless and the null callback hides the refresh
    // button.
    void Show(std::string_view title, std::string_view name, std::string_view desc,
              const engine::Sprite& icon, Callback confirmCallback) {
        Show(title, name, desc, icon, false, std::move(confirmCallback), nullptr);
    }
    // Leaves title, callbacks, seamless class and button states alone, so it suits a refresh
    // callback that brings a new result.
    void RefreshView(std::string_view name, std::string_view desc, const engine::Sprite& icon);
    void SetRefreshEnable(bool enable) { refreshBtn->SetEnabled(enable); }
    void Hide();

    void ConfirmClick();
    void RefreshBtnClick();

    Modal& GetModal() const { return *modal; }
    engine::ui::Label& TitleLabel() const { return *titleLabel; }
    engine::ui::Element& ItemImg() const { return *itemImg; }
    engine::ui::Label& NameLabel() const { return *nameLabel; }
    engine::ui::Label& DescLabel() const { return *descLabel; }
    engine::ui::Button& BtnConfirm() const { return *btnConfirm; }
    engine::ui::Button& RefreshBtn() const { return *refreshBtn; }

private:
    Modal* modal;
    engine::ui::Label* titleLabel;
    engine::ui::Element* itemImg;
    engine::ui::Label* nameLabel;
    engine::ui::Label* descLabel;
    engine::ui::Button* btnConfirm;
    engine::ui::Button* refreshBtn;
    // Replaced by each Show and cleared by Hide; either may be empty, and a click then runs
    // nothing.
    Callback confirmCallback, refreshCallback;
    // Counts calls of Show so that ConfirmClick can tell whether its callback opened another item.
    // It is compared only for equality, so wrapping around does no harm.
    unsigned shows_ = 0;
};

}  // namespace Tolvane::UI::Library
