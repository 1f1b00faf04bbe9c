/*
 * Shows and hides a mask and box by switching style classes, with visibility following at the
 * proper moment.
 */
#include "UI/Library/Modal.h"

#include <stdexcept>

namespace Tolvane::UI::Library {

Modal::Modal() : AbsolutePositionVisualElement(kTemplate) {
    mask = container->Q("Mask");
    box = container->Q("Box");
    if (!mask || !box) throw std::runtime_error("ui/Modal.xml lacks \"Mask\" or \"Box\"");
}

void Modal::ShowUI() {
    // A hide still waiting would otherwise make the reopened modal invisible.
    pendingHide_.Cancel();
    ShowWidget();
    mask->RemoveClass(maskHideUss);
    box->RemoveClass(boxHideUss);
}

void Modal::HideUI() {
    mask->AddClass(maskHideUss);
    box->AddClass(boxHideUss);
    pendingHide_.After(*mask, [this] { HideWidget(); });
}

void Modal::HideUIAndNoAnimation() {
    pendingHide_.Cancel();
    HideWidget();
    // Set even without animation, so the next ShowUI starts from the hidden look.
    mask->AddClass(maskHideUss);
    box->AddClass(boxHideUss);
}

}  // namespace Tolvane::UI::Library
