/*
 * Declares a row that shows a skill without knowing it: the owner supplies finished texts, an icon
 * and the button's state, and gets clicks through its own action. Nothing here reads skill data,
 * so a level change shows only after the setters are called again.
 */
#pragma once

#include <functional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/TextElement.h"

namespace Tolvane::UI::Library {

// A row of the skill panel: icon, name with its level line, effect text and the level-up button.
class SkillRow : public engine::ui::Element {
public:
    static inline const engine::ui::TypeInfo kType{"SkillRow", &Element::kType};
    const engine::ui::TypeInfo& Type() const override { return kType; }

    SkillRow();

    void AddBtnListener(std::function<void()> action) { skillBtn->SetClickAction(std::move(action)); }
    void SetBtnInteractable(bool interactable) { skillBtn->SetEnabled(interactable); }
    void SetBtnText(std::string_view text) { skillBtn->SetText(text); }
    // Sets all three texts together; an empty argument clears its label rather than keeping the
    // old text.
    void SetContentText(std::string_view name, std::string_view subtext, std::string_view desc);
    void SetIcon(const engine::Sprite& sprite);

    engine::ui::Label& SkillName() const { return *skillName; }
    engine::ui::Label& SkillDesc() const { return *skillDesc; }
    engine::ui::Button& SkillBtn() const { return *skillBtn; }

private:
    // Non-owning pointers into the instantiated template; skillSubtext lies beneath skillName, the
    // others are found from the template's root.
    engine::ui::Element* iconImg;
    engine::ui::Label* skillName;
    engine::ui::Label* skillSubtext;
    engine::ui::Label* skillDesc;
    engine::ui::Button* skillBtn;
};

}  // namespace Tolvane::UI::Library
