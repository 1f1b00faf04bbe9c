#pragma once

#include <string>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Library/LabelEx.h"
#include "UI/Library/PendingHide.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Tolvane::UI::Library {

// The centre banner. Each show runs its own routine: a second banner replaces the text, and the
// first routine's hide still ends the banner at the first one's time.
class AreaTip : public Base::AbsolutePositionVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"AreaTip", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "AreaTip";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    static constexpr std::string_view hideUss = "areaTip-hide";

    AreaTip();

    void Show(engine::Component& host, std::string_view text, float showTime);

    LabelEx& TextUI() const { return *textUI; }

private:
    engine::Routine ShowRoutine(float showTime, std::weak_ptr<void> life);

    LabelEx* textUI;
    PendingHide pendingHide_;
};

}  // namespace Tolvane::UI::Library
