/*
 * Places a tooltip beside a target rectangle, on the side with more room, and flips its background
 * to match. Show measures against rootRect, which is filled in when the container joins a panel,
 * so attachment has to come before the first Show.
 */
#include "UI/Library/Tooltip.h"

#include "UI/Library/PopupSupport.h"
#include "engine/ui/Panel.h"

namespace Tolvane::UI::Library {

using engine::ui::Label;
using engine::ui::Length;

Tooltip::Tooltip() : AbsolutePositionVisualElement(kTemplate) {
    body_ = &detail::Part(*container, "Tooltip", kTemplate);
    background = &detail::Part(*container, "Background", kTemplate);
    titleLabel = &detail::Part<Label>(*container, "Title", kTemplate);
    contentLabel = &detail::Part<Label>(*container, "Content", kTemplate);
    HideWidget();
    container->onAttachToPanel.Add([this] {
        if (const auto* panel = container->GetPanel()) rootRect = {0, 0, panel->Width(), panel->Height()};
    });
}

void Tooltip::Show(engine::ui::Rect target, const engine::ui::Element& containerBox,
                   std::optional<std::string_view> title, std::string_view content) {
    auto& style = body_->Style();
    style.SetTop(Length::Px(target.y));
    float mirrorX = 1, mirrorY = 1;
    // A target starting in the right half gets the tooltip on its left: with a root width of 1000
    // and x 600, the right offset is 400, which puts the tooltip's right edge at 600.
    if (target.x > rootRect.width * 0.5f) {
        // The opposite side goes back to auto, or an offset from an earlier Show would remain and
        // stretch or misplace the body.
        style.SetLeft(Length::Auto());
        style.SetRight(Length::Px(rootRect.width - target.x));
        mirrorX = -1;
    } else {
        style.SetRight(Length::Auto());
        style.SetLeft(Length::Px(target.x + target.width));
    }
    const engine::ui::Rect box = containerBox.WorldBound();
    // The vertical choice uses the middle of containerBox, not of the panel. In the lower half the
    // tooltip's bottom lines up with the target's and it grows upwards.
    if (target.y - box.y > box.height * 0.5f) {
        style.SetTop(Length::Auto());
        style.SetBottom(Length::Px(rootRect.height - target.y - target.height));
        mirrorY = -1;
    } else {
        style.SetBottom(Length::Auto());
        style.SetTop(Length::Px(target.y));
    }
    background->Style().SetScale(mirrorX, mirrorY);
    // Only an absent title hides the label; an empty one still displays it.
    if (title) {
        titleLabel->SetDisplayed(true);
        titleLabel->SetText(*title);
    } else {
        titleLabel->SetDisplayed(false);
    }
    contentLabel->SetText(content);
    ShowWidget();
}

}  // namespace Tolvane::UI::Library
