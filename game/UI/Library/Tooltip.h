#pragma once

#include <optional>
#include <string_view>

#include "UI/Library/Base/AbsolutePositionVisualElement.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A tooltip placed beside a target, on the side with more room, its background mirrored so the
// arrow points at the target. The template's "Tooltip" element is the one placed.
class Tooltip : public Base::AbsolutePositionVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"Tooltip", &AbsolutePositionVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    static constexpr std::string_view kTemplate = "Tooltip";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    Tooltip();

    // targetRect in panel coordinates; containerBox's upper and lower halves decide whether the
    // tooltip grows down from the target's top or up from its bottom.
    void Show(engine::ui::Rect targetRect, const engine::ui::Element& containerBox,
              std::optional<std::string_view> title, std::string_view content);
    void Hide() { HideWidget(); }

    engine::ui::Element& Body() const { return *body_; }
    engine::ui::Element& Background() const { return *background; }
    engine::ui::Label& TitleLabel() const { return *titleLabel; }
    engine::ui::Label& ContentLabel() const { return *contentLabel; }
    engine::ui::Rect RootRect() const { return rootRect; }

private:
    engine::ui::Element* body_;
    engine::ui::Element* background;
    engine::ui::Label* titleLabel;
    engine::ui::Label* contentLabel;
    engine::ui::Rect rootRect;
};

}  // namespace Tolvane::UI::Library
