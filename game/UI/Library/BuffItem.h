/*
 * Declares the buff row, which pairs template parts found at construction with setters for the
 * icon and the time text.
 */
#pragma once

#include <string>
#include <string_view>

#include "UI/Library/CustomVisualElement.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A running buff in the buff list: its icon and the seconds it has left.
class BuffItem : public CustomVisualElement {
public:
    static inline const engine::ui::TypeInfo kType{"BuffItem", &CustomVisualElement::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }
    // Serves both the base constructor and visualTreeAssetPath, so the two cannot name different
    // templates.
    static constexpr std::string_view kTemplate = "BuffItem";
    std::string_view visualTreeAssetPath() const override { return kTemplate; }

    BuffItem();

    const std::string& BuffTime() const { return buffTime; }
    void BuffTime(std::string_view text);
    void SetIcon(const engine::Sprite& sprite);
    // "buff-time".
    void ApplyAttributes(const engine::ui::Attributes& a) override;

    engine::ui::Element& BuffIcon() const { return *buffIconUI; }
    engine::ui::Label& BuffTimeLabel() const { return *buffTimeLabel; }

private:
    engine::ui::Element* buffIconUI;
    engine::ui::Label* buffTimeLabel;
    // Written only by the BuffTime setter, together with the label. Text set directly through
    // BuffTimeLabel() does not reach this copy.
    std::string buffTime;
};

}  // namespace Tolvane::UI::Library
