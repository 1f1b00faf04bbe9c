/*
 * Shows the advancement candidates held in GameData and lets the player buy one or exchange the
 * list after an advert. One index links a candidate, its row, its badge listener and its red-dot
 * path, so these lists must stay aligned. Game events drive the redraws: money changes touch only
 * the buttons, affix changes also the texts, and a finished advancement everything including
 * icons. BuyClick itself redraws nothing and relies on those events, while ReRoll calls UpdateAll
 * directly. The refresh button's animation runs only while the panel is shown.
 */
#include "UI/TabPanel/EnhancePanel.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Misc/LocalizeUtil.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/EquipmentMethod.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "UI/GlobalUI.h"

namespace UI::TabPanel {

using Core::EventSystem::Events;
using Core::RedDot::RedDotNodeConst;
using Data::GameData;
using Tolvane::UI::Library::EquipRow;
using Tolvane::UI::Library::RedDot;

void EnhancePanel::OnCreate() {
    TabPanelBase::OnCreate();
    titleLabel = panel->Q<engine::ui::Label>("ContentTitle");
    equipContent = panel->Q("EquipContent");
    refreshBtn = panel->Q<engine::ui::Button>("RefreshBtn");
    if (!titleLabel || !equipContent || !refreshBtn)
        throw std::runtime_error("EnhancePanel: no \"ContentTitle\", \"EquipContent\" or \"RefreshBtn\"");
    const auto count = static_cast<std::size_t>(Cfg::ConfigTable::Global().PendingEnhanceCount());
    // Sized by the configured count and not by the layout. With a count of 4 and three rows in the
    // layout, entry 3 stays null, which is why every use of a row tests it first.
    equipRows.assign(count, nullptr);
    rdEnhanceEquips.clear();
    int index = 0;
    for (EquipRow* row : equipContent->QueryAll<EquipRow>()) {
        // Rows beyond the configured count get no handler and are not tracked.
        if (static_cast<std::size_t>(index) >= count) break;
        row->AddBtnListener([this, index] { BuyClick(index); });
        equipRows[static_cast<std::size_t>(index)] = row;
        // A row without a badge still adds a null entry, which keeps badge positions equal to row
        // positions.
        rdEnhanceEquips.push_back(row->Q<RedDot>());
        ++index;
    }
    for (RedDot* dot : rdEnhanceEquips) {
        Core::RedDot::RedDotTreeNode::Listener listener;
        if (dot) {
            listener = Core::RedDot::RedDotTreeNode::Listener(dot, &RedDot::ValueChange);
            listener.BoundTo(dot->LifeToken());
        }
        // An empty listener is stored for a missing badge, so entry i still belongs to path i when
        // OnEnable pairs them.
        dotListeners_.push_back(std::move(listener));
    }
    refreshSchedule = &refreshBtn->Schedule([this] { RefreshTick(); }, 0.1f);
    // Created paused, as panels start hidden; OnShow and OnHide switch it from then on.
    refreshSchedule->Pause();
    // Gives the first tick a class to remove.
    refreshBtn->AddClass(std::string(refreshUssPrefix) + std::to_string(currentRefreshUssIndex));
}

void EnhancePanel::OnEnable() {
    Events::OnMoneyChange.Add(this, &EnhancePanel::UpdateBuyBtnState);
    Events::OnLvUpEquipSuccess.Add(this, &EnhancePanel::UpdateBuyBtnState);
    Events::OnEnhanceEquipSuccess.Add(this, &EnhancePanel::UpdateAll);
    Events::OnPlayerAffixCalc.Add(this, &EnhancePanel::UpdateText);
    refreshBtn->SetClickAction([this] { RefreshClick(); });
    const auto& paths = RedDotNodeConst::EnhanceEquips();
    for (std::size_t i = 0; i < dotListeners_.size() && i < paths.size(); ++i)
        if (dotListeners_[i]) Core::RedDot::RedDotSystem::Instance().AddListener(dotListeners_[i], paths[i]);
}

// Mirrors OnEnable entry by entry, with the same bounds on listeners and paths, so each
// subscription made there is undone.
void EnhancePanel::OnDisable() {
    Events::OnMoneyChange.Remove(this, &EnhancePanel::UpdateBuyBtnState);
    Events::OnLvUpEquipSuccess.Remove(this, &EnhancePanel::UpdateBuyBtnState);
    Events::OnEnhanceEquipSuccess.Remove(this, &EnhancePanel::UpdateAll);
    Events::OnPlayerAffixCalc.Remove(this, &EnhancePanel::UpdateText);
    refreshBtn->SetClickAction({});
    const auto& paths = RedDotNodeConst::EnhanceEquips();
    for (std::size_t i = 0; i < dotListeners_.size() && i < paths.size(); ++i)
        if (dotListeners_[i]) Core::RedDot::RedDotSystem::Instance().RemoveListener(dotListeners_[i], paths[i]);
}

void EnhancePanel::OnStart() { UpdateAll(); }

void EnhancePanel::OnShow() { refreshSchedule->Resume(); }
void EnhancePanel::OnHide() { refreshSchedule->Pause(); }

void EnhancePanel::UpdateText() {
    auto& candidates = GameData::NowEnhanceEquips();
    const auto part = GameData::NowEnhanceEquipPart();
    const std::string partName(Cfg::EnumName(part));
    const std::string shownPart = Misc::LocalizeUtil::EquipPartGroup().Translate(partName).value_or(partName);
    // The title takes its number from the first candidate, or 0 for an empty list. A part name
    // without a translation is shown as its enum name.
    const int number = candidates.empty() ? 0 : candidates.front().Enhancement;
    titleLabel->SetText(shownPart + " 第 " + std::to_string(number) + " 次进阶");
    for (std::size_t i = 0; i < candidates.size() && i < equipRows.size(); ++i) {
        if (!equipRows[i]) continue;
        // The quote comes before the texts and SetBuyBtnState, which read the same candidate
        // afterwards.
        Player::EquipmentMethod::QuoteEnhance(candidates[i]);
        equipRows[i]->SetDescText(DescriptionText::GetEquipDescText(candidates[i], true, false, true));
        equipRows[i]->SetBtnText(GameBtnText::GetEnhanceBtnText(candidates[i]));
        SetBuyBtnState(static_cast<int>(i));
    }
}

// Sets the button and the red-dot node from one comparison so they cannot disagree. With a price
// of 100, money of 100 enables the button and sets the node to 1, while 99 disables it and sets 0.
// An index without a candidate or row changes neither.
void EnhancePanel::SetBuyBtnState(int index) {
    auto& candidates = GameData::NowEnhanceEquips();
    const auto i = static_cast<std::size_t>(index);
    if (i >= candidates.size() || i >= equipRows.size() || !equipRows[i]) return;
    const bool affordable = GameData::Player().Money >= candidates[i].BuyPrice;
    equipRows[i]->SetBtnInteractable(affordable);
    const auto& paths = RedDotNodeConst::EnhanceEquips();
    if (i < paths.size()) Core::RedDot::RedDotSystem::Instance().SetValue(paths[i], affordable ? 1 : 0);
}

void EnhancePanel::UpdateBuyBtnState() {
    for (std::size_t i = 0; i < equipRows.size(); ++i)
        SetBuyBtnState(static_cast<int>(i));
}

void EnhancePanel::UpdateAll() {
    UpdateText();
    auto& candidates = GameData::NowEnhanceEquips();
    if (candidates.empty()) return;
    try {
        // One icon serves all rows, loaded for the current part and the first candidate's
        // advancement number.
        const auto icon = Misc::ResourceUtil::LoadEquipIcon(GameData::NowEnhanceEquipPart(), candidates.front().Enhancement);
        for (EquipRow* row : equipRows)
            if (row) row->SetIcon(icon);
    } catch (const std::exception& e) {
        // UpdateAll runs again after each advancement, so a missing icon is logged once per panel
        // and not every time. The texts and buttons are already up to date by then.
        if (!iconMissingLogged_) LogUtil::Error(std::string("advancement rows without an icon: ") + e.what());
        iconMissingLogged_ = true;
    }
}

void EnhancePanel::BuyClick(int index) {
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // The player sees positions counted from 1, while BuyEquip gets the zero-based index: row 0 is
    // announced as item 1.
    box->Confirm("提示", "您选择了第" + std::to_string(index + 1) + "件装备，确认进阶?",
                 [index] { Player::EquipmentMethod::BuyEquip(index); });
}

void EnhancePanel::RefreshClick() {
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    box->ShowMessageBox(
        true, "提示",
        "是否观看广告重随进阶装备列表？（最高紫色，品质只影响起始伤害，进阶次数会增加出高品质概率，适度随机）",
        "<sprite=10> 换一批", "取消",
        [this] {
            if (auto* ads = SystemModule::ADManager::Instance()) ads->ShowAD([this] { ReRoll(); }, nullptr, nullptr);
        },
        nullptr, true);
}

// Nothing is saved here: the next save stores the new list.
void EnhancePanel::ReRoll() {
    // A reference into GameData, so the assignment below replaces the list that the rest of the
    // game reads. The advancement number has to be taken before that, and the new candidates keep
    // it along with the part.
    auto& candidates = GameData::NowEnhanceEquips();
    const int enhancement = candidates.empty() ? 0 : candidates.front().Enhancement;
    candidates = Data::DataUtil::BuildEnhanceEquip(GameData::NowEnhanceEquipPart(), enhancement);
    UpdateAll();
    if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, "重随成功，进阶装备已刷新", 3);
}

// The old class is removed before the index moves, so the button carries one numbered class at a
// time. The index runs from 0 up to and including RefreshUssMax and then wraps; a maximum of 3
// would give 0, 1, 2, 3, 0.
void EnhancePanel::RefreshTick() {
    refreshBtn->RemoveClass(std::string(refreshUssPrefix) + std::to_string(currentRefreshUssIndex));
    currentRefreshUssIndex = currentRefreshUssIndex >= RefreshUssMax ? 0 : currentRefreshUssIndex + 1;
    refreshBtn->AddClass(std::string(refreshUssPrefix) + std::to_string(currentRefreshUssIndex));
}

}  // namespace UI::TabPanel
