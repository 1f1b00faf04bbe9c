/*
 * Binds the parts of a quest row and turns quest state into what they show. The texts and the
 * button are set independently, while SetProgress derives both the bar's title and its fill from
 * one pair of numbers.
 */
#include "UI/Library/QuestItem.h"

#include <algorithm>

#include "UI/Library/PopupSupport.h"

namespace Tolvane::UI::Library {

QuestItem::QuestItem() : CustomVisualElement(kTemplate) {
    auto& background = detail::Part(*container, "QuestBackground", kTemplate);
    descUI = &detail::Part<engine::ui::Label>(background, "QuestDesc", kTemplate);
    progressUI = &detail::Part<engine::ui::ProgressBar>(background, "QuestProgress", kTemplate);
    rewardBtnUI = &detail::Part<engine::ui::Button>(background, "RewardBtn", kTemplate);
    iconUI = &detail::Part(background, "QuestIcon", kTemplate);
    // SetProgress writes a share from 0 to 1, so the bar's upper end must be 1.
    progressUI->SetHighValue(1);
}

void QuestItem::SetProgress(const BFN& current, const BFN& max) {
    progressUI->SetTitle(current.ToString() + " / " + max.ToString());
    // 50 of 200 fills 0.25; 300 of 200 is clamped to a full bar, though the title still shows the
    // real numbers.
    const double share = static_cast<double>(current / max);
    // A zero target divides to NaN: the bar shows empty rather than an undefined fill.
    progressUI->SetValue(share == share ? static_cast<float>(std::clamp(share, 0.0, 1.0)) : 0.f);
}

void QuestItem::SetRewardBtnListener(std::function<void()> callback) {
    // The old listener must go first, or one click would run both. An id of 0 means none is bound,
    // so an empty callback simply unbinds.
    if (btnClickAction) rewardBtnUI->onClick.Remove(btnClickAction);
    btnClickAction = callback ? rewardBtnUI->onClick.Add(std::move(callback)) : 0;
}

void QuestItem::SetIcon(const engine::Sprite& sprite) {
    iconUI->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

}  // namespace Tolvane::UI::Library
