#pragma once

#include <string_view>
#include <vector>

#include "UI/Library/DataBar.h"
#include "UI/Library/DataLabel.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextElement.h"

// Keeps every HUD value label and bar of the main layout current from the ledger's events; a value
// may stand in several places. A tap on any of them explains it in the shared tooltip.
class DataUIController : public engine::Component {
public:
    using DataLabel = Tolvane::UI::Library::DataLabel;
    using DataBar = Tolvane::UI::Library::DataBar;

    std::vector<DataLabel*> damageLabels, moneyLabels, diamondLabels, soulLabels, soulStorageLabels,
        runeFragmentLabels, runeLabels;
    std::vector<engine::ui::Label*> skillPointLabels, lvLabels;
    std::vector<DataBar*> expBars, energyBars;

    void RefreshDamage();
    void RefreshMoney();
    void RefreshSoul();
    void RefreshSoulStorage();
    void RefreshDiamond();
    void RefreshRune();
    void RefreshRuneFragment();
    void RefreshSkillPoint();
    void RefreshLevel();
    void RefreshEnergy();
    void RefreshExp();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void AddTooltip(engine::ui::Element& element, std::string_view text);
};
