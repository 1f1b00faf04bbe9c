#pragma once

#include <string>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Library/PendingHide.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// The toast. A new show in any state starts again: the old routine stops and its hide never lands.
class MessageTip : public Base::AbsolutePositionVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"MessageTip", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "MessageTip";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    static constexpr std::string_view hideUss = "messageTip__label-hide";

    MessageTip();
    ~MessageTip() override;

    // Shows text for showTime seconds of game time; the routine runs on host and ends with it.
    void Show(engine::Component& host, std::string_view text, float showTime);

    engine::ui::Label& TipLabel() const { return *tipLabel; }

private:
    engine::Routine ShowRoutine(std::string text, float showTime);

    engine::ui::Label* tipLabel;
    engine::RoutineHandle showCoroutine;
    PendingHide pendingHide_;
};

}  // namespace Tolvane::UI::Library
