/*
 * Declares a reusable item-list dialog: one instance serves many Show calls, each replacing the
 * title, the items and the callback of the call before. The outcome comes back only through that
 * callback, run from ConfirmClick.
 */
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Model/ItemModel.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

class Modal;

// The result dialog that lists several items (gift-code rewards, identified runes).
class MultiItemDialog : public Base::AbsolutePositionVisualElement {
public:
    using Callback = std::function<void()>;

    static inline const engine::ui::TypeInfo kType{"MultiItemDialog", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "MultiItemDialog";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    MultiItemDialog();

    // An empty item list gives an empty container, and an empty callback is allowed: confirming
    // then just closes the dialog.
    void Show(std::string_view title, const std::vector<::UI::Model::ItemModel>& items,
              Callback confirmCallback);
    void ConfirmClick();

    Modal& GetModal() const { return *modal; }
    engine::ui::Label& TitleLabel() const { return *titleLabel; }
    engine::ui::Element& ItemContainer() const { return *itemContainer; }
    engine::ui::Button& BtnConfirm() const { return *btnConfirm; }

private:
    // Non-owning pointers into the template's tree, bound once in the constructor, which throws if
    // a part is missing.
    Modal* modal;
    engine::ui::Label* titleLabel;
    engine::ui::Element* itemContainer;
    engine::ui::Button* btnConfirm;
    // Stays stored after a confirm, with whatever it captured, until the next Show overwrites it.
    Callback confirmCallback;
};

}  // namespace Tolvane::UI::Library
