/*
 * Shows a timed message with a routine on the caller's component, then hides the widget after the
 * label's transition.
 */
#include "UI/Library/MessageTip.h"

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

MessageTip::MessageTip() : AbsolutePositionVisualElement(kTemplate) {
    tipLabel = &detail::Part<engine::ui::Label>(*container, "MessageTipContent", kTemplate);
    HideWidget();
    tipLabel->AddClass(hideUss);
}

MessageTip::~MessageTip() {
    // The routine runs on the host and uses this object, so it must not outlive it.
    engine::Routines::Stop(showCoroutine);
}

void MessageTip::Show(engine::Component& host, std::string_view text, float showTime) {
    if (showCoroutine) engine::Routines::Stop(showCoroutine);
    // Otherwise the previous message's hide could land on the new one.
    pendingHide_.Cancel();
    showCoroutine = host.StartRoutine(ShowRoutine(std::string(text), showTime));
}

engine::Routine MessageTip::ShowRoutine(std::string text, float showTime) {
    tipLabel->SetText(text);
    ShowWidget();
    tipLabel->RemoveClass(hideUss);
    co_await engine::WaitSeconds(showTime);
    tipLabel->AddClass(hideUss);
    pendingHide_.After(*tipLabel, [this] { HideWidget(); });
    // Marks that no routine is left to stop.
    showCoroutine = {};
}

}  // namespace Tolvane::UI::Library
