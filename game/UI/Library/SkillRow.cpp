/*
 * Builds a skill row from its template and writes the owner's texts and icon into it. The parts
 * are looked up once, and a missing one makes construction throw, so the setters need no checks.
 */
#include "UI/Library/SkillRow.h"

#include <stdexcept>

#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

SkillRow::SkillRow() {
    auto instance = engine::ui::Template::Load("SkillRow")->Instantiate();
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    instance->Style().SetFlexGrow(1);
    auto* root = AddDirect(std::move(instance));
    iconImg = root->Q("Icon");
    skillName = root->Q<engine::ui::Label>("Name");
    // The subtext is nested in the name label, so it can be searched for only if that label was
    // found.
    skillSubtext = skillName ? skillName->Q<engine::ui::Label>("Subtext") : nullptr;
    skillDesc = root->Q<engine::ui::Label>("Desc");
    skillBtn = root->Q<engine::ui::Button>("Btn");
    // A missing name also leaves skillSubtext null, so testing the subtext covers both.
    if (!iconImg || !skillSubtext || !skillDesc || !skillBtn)
        throw std::runtime_error("ui/SkillRow.xml lacks \"Icon\", \"Name\" with \"Subtext\", \"Desc\" or \"Btn\"");
}

void SkillRow::SetContentText(std::string_view name, std::string_view subtext, std::string_view desc) {
    skillName->SetText(name);
    skillSubtext->SetText(subtext);
    skillDesc->SetText(desc);
}

void SkillRow::SetIcon(const engine::Sprite& sprite) {
    iconImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

}  // namespace Tolvane::UI::Library
