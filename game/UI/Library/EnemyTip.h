#pragma once

#include <string>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "UI/Library/PendingHide.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// The notice typed out letter by letter within one second, then kept for the given time. A new
// notice restarts the typing, so two notices never interleave their letters.
class EnemyTip : public Base::AbsolutePositionVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"EnemyTip", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "EnemyTip";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    static constexpr std::string_view hideUss = "enemyTip-hide";

    EnemyTip();
    ~EnemyTip() override;

    void Show(engine::Component& host, std::string_view text, float showTime);

    engine::ui::Element& Background() const { return *background; }
    engine::ui::Label& ContentLabel() const { return *contentLabel; }

private:
    engine::Routine ShowRoutine(std::string text, float showTime);

    engine::ui::Element* background;
    engine::ui::Label* contentLabel;
    engine::RoutineHandle typing_;
    PendingHide pendingHide_;
};

}  // namespace Tolvane::UI::Library
