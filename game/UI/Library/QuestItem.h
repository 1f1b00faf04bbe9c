#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Misc/BFN.h"
#include "UI/Library/CustomVisualElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A row of the quest modal: the reward's icon, the quest's text, its progress and the claim button.
class QuestItem : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"QuestItem", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "QuestItem";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    QuestItem();

    void SetDesc(std::string_view text) { descUI->SetText(text); }
    // "current / max" in the standard number texts over the filled share.
    void SetProgress(const BFN& current, const BFN& max);
    void SetRewardBtnText(std::string_view text) { rewardBtnUI->SetText(text); }
    void SetRewardBtnEnabled(bool enabled) { rewardBtnUI->SetEnabled(enabled); }
    // Replaces the callback bound before.
    void SetRewardBtnListener(std::function<void()> callback);
    bool GetRewardBtnEnabled() const { return rewardBtnUI->EnabledSelf(); }
    const std::string& GetText() const { return descUI->Text(); }
    void SetIcon(const engine::Sprite& sprite);

    engine::ui::Label& DescUI() const { return *descUI; }
    engine::ui::ProgressBar& ProgressUI() const { return *progressUI; }
    engine::ui::Button& RewardBtnUI() const { return *rewardBtnUI; }

private:
    engine::ui::Label* descUI;
    engine::ui::ProgressBar* progressUI;
    engine::ui::Button* rewardBtnUI;
    engine::ui::Element* iconUI;
    engine::ui::Signal<>::Id btnClickAction = 0;
};

}  // namespace Tolvane::UI::Library
