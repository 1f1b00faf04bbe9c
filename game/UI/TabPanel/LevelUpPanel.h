#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Cfg/Equips/EquipPart.h"
#include "UI/Library/EquipButton.h"
#include "UI/Library/MultipleBtnGroup.h"
#include "UI/TabPanel/Base/TabPanelBase.h"

namespace UI::TabPanel {

// Levels the worn equipment: one slot per part with the quote for the chosen multiple. The quote is
// written on every piece from the panel's start, shown or not; the purchase pays exactly that quote.
class LevelUpPanel : public Base::TabPanelBase {
public:
    std::string_view PanelName() const override { return "LevelUpPanel"; }

    void UpdateAll();
    void UpdateLvUpBtn();
    void UpdateLvUpBtnStatus();
    static std::string GetTipTitle(Cfg::Equips::EquipPart part);
    void LevelUpClick(Cfg::Equips::EquipPart part);

    std::map<Cfg::Equips::EquipPart, Tolvane::UI::Library::EquipButton*> equipSlots;
    Tolvane::UI::Library::MultipleBtnGroup* multipleBtn = nullptr;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    engine::ui::Element* innerContent = nullptr;
    bool iconMissingLogged_ = false;
};

}  // namespace UI::TabPanel
