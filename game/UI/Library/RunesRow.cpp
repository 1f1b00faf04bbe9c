/*
 * Builds a rune row from its template and keeps pointers to the parts that the setters write to. A
 * template lacking one of them makes construction fail.
 */
#include "UI/Library/RunesRow.h"

#include <stdexcept>

#include "engine/ui/Template.h"

namespace Tolvane::UI::Library {

RunesRow::RunesRow() {
    auto instance = engine::ui::Template::Load("RunesRow")->Instantiate();
    // Keeps the template's wrapper itself from being picked by the pointer.
    instance->SetPickingMode(engine::ui::PickingMode::Ignore);
    instance->Style().SetFlexGrow(1);
    auto* root = AddDirect(std::move(instance));
    runesImg = root->Q("RunesImg");
    runesDesc = root->Q<engine::ui::Label>("Desc");
    runesBtn = root->Q<engine::ui::Button>("Btn");
    // Checked once here, so the setters and accessors can dereference without testing.
    if (!runesImg || !runesDesc || !runesBtn)
        throw std::runtime_error("ui/RunesRow.xml lacks \"RunesImg\", \"Desc\" or \"Btn\"");
}

void RunesRow::SetIcon(const engine::Sprite& sprite) {
    runesImg->Style().SetBackgroundImage(engine::ui::ImageRef::FromSprite(sprite));
}

}  // namespace Tolvane::UI::Library
