/*
 * Shows the player's skills as rows with a level-up button each, and keeps the buttons and their
 * red dots in step with points and level. Row, skill, red-dot path and listener are tied together
 * only by sharing one index, so the order must agree in all four. OnCreate collects the rows,
 * OnEnable and OnDisable subscribe and unsubscribe, and OnStart fills in the first contents. After
 * that the level, skill and skill-point events lead back to UpdateText, which redraws every
 * matched row.
 */
#include "UI/TabPanel/SkillPanel.h"

#include <stdexcept>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "Misc/LocalizeUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/PlayerManager.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"
#include "engine/ui/ScrollView.h"

namespace UI::TabPanel {

using Core::EventSystem::Events;
using Core::RedDot::RedDotNodeConst;
using Data::GameData;
using Tolvane::UI::Library::RedDot;
using Tolvane::UI::Library::SkillRow;

namespace {

// A key without a translation is shown as it is, so a row never ends up without a name.
std::string SkillName(const Data::Model::SkillData& skill) {
    return Misc::LocalizeUtil::SkillGroup().Translate(skill.SkillKey).value_or(skill.SkillKey);
}

}  // namespace

void SkillPanel::OnCreate() {
    TabPanelBase::OnCreate();
    auto* scroll = panel->Q<engine::ui::ScrollView>();
    if (!scroll) throw std::runtime_error("SkillPanel: no scroll view in the panel");
    engine::ui::Element* content = scroll->ContentContainer();
    skillRows.clear();
    rdSkills.clear();
    int index = 0;
    for (SkillRow* row : content->QueryAll<SkillRow>()) {
        // The index is captured by value, so each button keeps the number of its own row after the
        // loop has moved on.
        row->AddBtnListener([this, index] { LevelUpClick(index); });
        skillRows.push_back(row);
        rdSkills.push_back(row->Q<RedDot>());
        ++index;
    }
    for (RedDot* dot : rdSkills) {
        // A row without a dot still gets an empty listener; skipping it would shift the later
        // listeners onto the wrong paths.
        Core::RedDot::RedDotTreeNode::Listener listener;
        if (dot) {
            listener = Core::RedDot::RedDotTreeNode::Listener(dot, &RedDot::ValueChange);
            listener.BoundTo(dot->LifeToken());
        }
        dotListeners_.push_back(std::move(listener));
    }
}

void SkillPanel::OnEnable() {
    Events::OnLevelUp.Add(this, &SkillPanel::UpdateText);
    Events::OnSkillLvUp.Add(this, &SkillPanel::UpdateText);
    Events::OnSkillPointChange.Add(this, &SkillPanel::UpdateText);
    const auto& paths = RedDotNodeConst::SkillTabSkills();
    // The shorter list sets the limit, and the empty listeners of rows without a dot are passed
    // over.
    for (std::size_t i = 0; i < dotListeners_.size() && i < paths.size(); ++i)
        if (dotListeners_[i]) Core::RedDot::RedDotSystem::Instance().AddListener(dotListeners_[i], paths[i]);
}

void SkillPanel::OnDisable() {
    Events::OnLevelUp.Remove(this, &SkillPanel::UpdateText);
    Events::OnSkillLvUp.Remove(this, &SkillPanel::UpdateText);
    Events::OnSkillPointChange.Remove(this, &SkillPanel::UpdateText);
    const auto& paths = RedDotNodeConst::SkillTabSkills();
    // Walks the same pairs as OnEnable, so each listener is taken off the path it was added to.
    for (std::size_t i = 0; i < dotListeners_.size() && i < paths.size(); ++i)
        if (dotListeners_[i]) Core::RedDot::RedDotSystem::Instance().RemoveListener(dotListeners_[i], paths[i]);
}

void SkillPanel::OnStart() {
    UpdateIconImg();
    UpdateText();
}

void SkillPanel::UpdateIconImg() {
    auto& skills = GameData::SkillList();
    for (std::size_t i = 0; i < skills.size() && i < skillRows.size(); ++i)
        if (auto icon = Misc::ResourceUtil::LoadSkillIcon(skills[i].SkillKey)) skillRows[i]->SetIcon(icon);
}

void SkillPanel::UpdateText() {
    Data::PlayerData& player = GameData::Player();
    auto& skills = player.SkillList;
    const auto& paths = RedDotNodeConst::SkillTabSkills();
    for (std::size_t i = 0; i < skills.size() && i < skillRows.size(); ++i) {
        Data::Model::SkillData& skill = skills[i];
        // The price is stored on the skill first, because the texts below and the affordability
        // test use the same record.
        skill.lvUpPoint = GameFormula::getLvUpSkillPoint(skill);
        skillRows[i]->SetContentText(SkillName(skill), DescriptionText::GetSkillInfoText(skill),
                                     DescriptionText::GetSkillDescText(skill));
        skillRows[i]->SetBtnText(GameBtnText::GetSkillBtnText(skill));
        // The unlock level is kept here: the level-up itself does not test it.
        const bool can = player.SkillPoint >= skill.lvUpPoint && player.Level >= skill.UnlockLevel;
        // With 3 points, a price of 2, level 10 and unlock level 12, the button is disabled and
        // the dot gets 0; at level 12 both turn on.
        skillRows[i]->SetBtnInteractable(can);
        if (i < paths.size()) Core::RedDot::RedDotSystem::Instance().SetValue(paths[i], can ? 1 : 0);
    }
}

// Asks before spending. The confirmation captures the index and not the skill, so no reference
// into the list has to outlive the open box.
void SkillPanel::LevelUpClick(int index) {
    auto& skills = GameData::SkillList();
    auto* box = GlobalUI::MessageBox();
    if (!box || index < 0 || static_cast<std::size_t>(index) >= skills.size()) return;
    box->Confirm("提示", "确认升级 " + SkillName(skills[static_cast<std::size_t>(index)]) + " 技能?", [index] {
        if (auto* ledger = Player::PlayerManager::Instance()) ledger->SkillLevelUp(static_cast<std::size_t>(index));
    });
}

}  // namespace UI::TabPanel
