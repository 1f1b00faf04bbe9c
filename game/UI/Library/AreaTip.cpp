/*
 * Shows a banner by setting its text and starting a routine that reveals it, waits showTime
 * seconds, then adds the hide class and leaves the final hiding to pendingHide_.
 */
#include "UI/Library/AreaTip.h"

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

AreaTip::AreaTip() : AbsolutePositionVisualElement(kTemplate) {
    textUI = &detail::Part<LabelEx>(*container, "AreaTip", kTemplate);
    HideWidget();
    textUI->AddClass(hideUss);
}

void AreaTip::Show(engine::Component& host, std::string_view text, float showTime) {
    textUI->SetMiddleText(text);
    host.StartRoutine(ShowRoutine(showTime, LifeToken()));
}

engine::Routine AreaTip::ShowRoutine(float showTime, std::weak_ptr<void> life) {
    // A hide still pending from an earlier banner would otherwise take this one off the screen.
    pendingHide_.Cancel();
    ShowWidget();
    textUI->RemoveClass(hideUss);
    co_await engine::WaitSeconds(showTime);
    // Routines are not recorded here, so one may outlive the banner.
    if (life.expired()) co_return;
    textUI->AddClass(hideUss);
    pendingHide_.After(*textUI, [this] { HideWidget(); });
}

}  // namespace Tolvane::UI::Library
