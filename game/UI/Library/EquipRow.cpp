/*
 * Instantiates the row's template, attaches it and looks up the parts that the header's inline
 * setters write to. Construction fails with an exception when a part is missing, so a finished row
 * has them all.
 */
#include "UI/Library/EquipRow.h"

#include <stdexcept>
#include <string>

#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

EquipRow::EquipRow() {
    auto instance = engine::ui::Template::Load("EquipRow")->Instantiate();
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    instance->Style().SetFlexGrow(1);
    auto* root = AddDirect(std::move(instance));
    equipSlot = root->Q("Slot");
    equipImg = equipSlot ? equipSlot->Q("EquipImg") : nullptr;
    equipDesc = root->Q<engine::ui::Label>("Desc");
    equipBtn = root->Q<engine::ui::Button>("Btn");
    // A missing "Slot" is caught here too, since it leaves equipImg null.
    if (!equipImg || !equipDesc || !equipBtn)
        throw std::runtime_error("ui/EquipRow.xml lacks \"Slot\", \"EquipImg\", \"Desc\" or \"Btn\"");
}

void EquipRow::SetIcon(const engine::Sprite& sprite) {
    equipImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

}  // namespace Tolvane::UI::Library
