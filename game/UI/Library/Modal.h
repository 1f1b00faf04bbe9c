#pragma once

#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Library/PendingHide.h"

namespace Tolvane::UI::Library {

// The frame of every modal and dialog: a full-screen "Mask" with a "Box" in front. Children that a
// document places inside a Modal go into the box.
class Modal : public Base::AbsolutePositionVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"Modal", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "Modal";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    static constexpr std::string_view maskHideUss = "modal__mask-hide";
    static constexpr std::string_view boxHideUss = "modal__box-hide";

    Modal();

    Element* ContentContainer() override { return box ? box : this; }

    // Visible, hide classes off; the sheets animate mask and box in. Cancels a hide still running.
    void ShowUI();
    // Hide classes on; invisible once the mask's transition has ended.
    void HideUI();
    void HideUIAndNoAnimation();

    engine::ui::Element& Mask() const { return *mask; }
    engine::ui::Element& Box() const { return *box; }

private:
    engine::ui::Element* mask = nullptr;
    engine::ui::Element* box = nullptr;
    PendingHide pendingHide_;
};

}  // namespace Tolvane::UI::Library
