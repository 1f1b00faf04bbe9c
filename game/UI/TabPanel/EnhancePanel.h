#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Core/RedDot/RedDotTreeNode.h"
#include "UI/Library/EquipRow.h"
#include "UI/Library/RedDot.h"
#include "UI/TabPanel/Base/TabPanelBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"

namespace UI::TabPanel {

// Advances the pending equipment part: one row per candidate with its price, each bought after a
// confirmation through the equipment purchase, and a re-roll of the candidates for an advert.
class EnhancePanel : public Base::TabPanelBase {
public:
    static constexpr std::string_view refreshUssPrefix = "enhancePanel__refresh-";
    static constexpr int RefreshUssMax = 3;

    std::string_view PanelName() const override { return "EnhancePanel"; }

    void UpdateText();
    void UpdateAll();
    void UpdateBuyBtnState();
    void SetBuyBtnState(int index);
    void BuyClick(int index);
    void RefreshClick();
    // The advert's reward: new candidates for the same part and advancement number.
    void ReRoll();
    void RefreshTick();

    int currentRefreshUssIndex = 0;
    engine::ui::Label* titleLabel = nullptr;
    engine::ui::Element* equipContent = nullptr;
    engine::ui::Button* refreshBtn = nullptr;
    std::vector<Tolvane::UI::Library::EquipRow*> equipRows;
    std::vector<Tolvane::UI::Library::RedDot*> rdEnhanceEquips;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnShow() override;
    void OnHide() override;

private:
    engine::ui::ScheduledItem* refreshSchedule = nullptr;
    std::vector<Core::RedDot::RedDotTreeNode::Listener> dotListeners_;
    bool iconMissingLogged_ = false;
};

}  // namespace UI::TabPanel
