#pragma once

#include <string_view>
#include <vector>

#include "Core/RedDot/RedDotTreeNode.h"
#include "UI/Library/RedDot.h"
#include "UI/Library/SkillRow.h"
#include "UI/TabPanel/Base/TabPanelBase.h"

namespace UI::TabPanel {

// Levels the skills with skill points: one row per skill, the price written on the skill before the
// level-up spends it; a skill below its unlock level cannot be levelled here.
class SkillPanel : public Base::TabPanelBase {
public:
    std::string_view PanelName() const override { return "SkillPanel"; }

    void UpdateIconImg();
    void UpdateText();
    void LevelUpClick(int index);

    std::vector<Tolvane::UI::Library::SkillRow*> skillRows;
    std::vector<Tolvane::UI::Library::RedDot*> rdSkills;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    std::vector<Core::RedDot::RedDotTreeNode::Listener> dotListeners_;
};

}  // namespace UI::TabPanel
