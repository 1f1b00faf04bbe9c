#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "Cfg/Equips/EquipPart.h"
#include "Core/RedDot/RedDotTreeNode.h"
#include "UI/Library/MultipleBtnGroup.h"
#include "UI/Library/RedDot.h"
#include "UI/Library/RunesRow.h"
#include "UI/TabPanel/Base/TabPanelBase.h"
#include "engine/ui/Button.h"

namespace UI::TabPanel {

// Rune stones: fragments crafted into original runes, original runes identified onto random parts,
// and part runes moved onto one part for diamonds; a row per part shows its stones and bonus.
class RunesPanel : public Base::TabPanelBase {
public:
    std::string_view PanelName() const override { return "RunesPanel"; }

    void UpdateCraftingBtn();
    void UpdateIdentifyBtn();
    void UpdateTransferBtn();
    void UpdateRunesView();
    void UpdateCraftingRedDot();
    void UpdateIdentifyRedDot();
    void CraftingClick();
    void IdentifyClick();
    void TransferClick(Cfg::Equips::EquipPart part);

    std::map<Cfg::Equips::EquipPart, Tolvane::UI::Library::RunesRow*> runesRows;
    Tolvane::UI::Library::MultipleBtnGroup* multipleBtn = nullptr;
    engine::ui::Button *craftingBtn = nullptr, *identifyBtn = nullptr;
    engine::ui::Element* scrollContent = nullptr;
    Tolvane::UI::Library::RedDot *rdCraftingBtn = nullptr, *rdIdentifyBtn = nullptr;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void UpdateButtons();
    Core::RedDot::RedDotTreeNode::Listener craftingDot_, identifyDot_;
};

}  // namespace UI::TabPanel
