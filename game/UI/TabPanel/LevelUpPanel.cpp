/*
 * Quotes and sells equipment levels, one slot per part. OnCreate ties the layout's slots to parts
 * by their order, and UpdateLvUpBtn has a quote for the checked multiple written into each piece
 * and draws it. Money changes only compare the balance with that stored quote, while level-ups,
 * affix recalculations and a new multiple quote again. LevelUpClick takes its floating text from
 * the quote before handing the purchase to EquipmentMethod.
 */
#include "UI/TabPanel/LevelUpPanel.h"

#include <stdexcept>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/EquipmentMethod.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/EquipUtil.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"

namespace UI::TabPanel {

using Cfg::Equips::EquipPart;
using Core::EventSystem::Events;
using Data::GameData;
using Tolvane::UI::Library::EquipButton;

void LevelUpPanel::OnCreate() {
    TabPanelBase::OnCreate();
    innerContent = panel->Q("LevelUpContent");
    multipleBtn = panel->Q<Tolvane::UI::Library::MultipleBtnGroup>();
    if (!innerContent || !multipleBtn)
        throw std::runtime_error("LevelUpPanel: no \"LevelUpContent\" or multiplier group in the panel");
    equipSlots.clear();
    int number = 1;
    for (EquipButton* slot : innerContent->QueryAll<EquipButton>()) {
        // The query order alone decides the part: the first slot gets value 1, the second 2.
        // Reordering slots in the layout therefore reassigns them.
        const auto part = static_cast<EquipPart>(number++);
        slot->SetName(std::string(Cfg::EnumName(part)));
        slot->AddBtnListener([this, part] { LevelUpClick(part); });
        slot->AddSlotFocusEvent([this, part](engine::ui::Rect rect) {
            auto* tooltip = GlobalUI::Tooltip();
            auto& pieces = GameData::EquipDict();
            auto piece = pieces.find(part);
            // A part without a piece gets no tooltip; GetTipTitle would throw for it.
            if (!tooltip || piece == pieces.end()) return;
            tooltip->Show(rect, *innerContent, GetTipTitle(part), DescriptionText::GetEquipTipText(piece->second));
        });
        slot->AddSlotBlurEvent([] {
            if (auto* tooltip = GlobalUI::Tooltip()) tooltip->Hide();
        });
        equipSlots[part] = slot;
    }
}

void LevelUpPanel::OnEnable() {
    multipleBtn->checkAction = [this] { UpdateLvUpBtn(); };
    // The light path: money may change often, and this handler only switches buttons without
    // quoting again.
    Events::OnMoneyChange.Add(this, &LevelUpPanel::UpdateLvUpBtnStatus);
    Events::OnLvUpEquipSuccess.Add(this, &LevelUpPanel::UpdateLvUpBtn);
    Events::OnEnhanceEquipSuccess.Add(this, &LevelUpPanel::UpdateAll);
    Events::OnPlayerAffixCalc.Add(this, &LevelUpPanel::UpdateLvUpBtn);
}

void LevelUpPanel::OnDisable() {
    Events::OnMoneyChange.Remove(this, &LevelUpPanel::UpdateLvUpBtnStatus);
    Events::OnLvUpEquipSuccess.Remove(this, &LevelUpPanel::UpdateLvUpBtn);
    Events::OnEnhanceEquipSuccess.Remove(this, &LevelUpPanel::UpdateAll);
    Events::OnPlayerAffixCalc.Remove(this, &LevelUpPanel::UpdateLvUpBtn);
}

void LevelUpPanel::OnStart() { UpdateAll(); }

void LevelUpPanel::UpdateLvUpBtn() {
    const std::int32_t multiple = multipleBtn->GetCheckedMultiple();
    Data::PlayerData& player = GameData::Player();
    for (auto& [part, slot] : equipSlots) {
        auto found = player.EquipDict.find(part);
        if (found == player.EquipDict.end()) continue;
        Data::Model::EquipData& piece = found->second;
        // Has to come first, since the price and count read below are the ones it writes into the
        // piece.
        Player::EquipmentMethod::QuoteLevelUp(piece, multiple);
        slot->SetBtnInteractable(player.Money >= piece.LvUpMoney);
        slot->SetBtnText(GameBtnText::GetEquipLevelUpBtnText(piece, piece.LvUpQuoteCount));
        slot->SetLvText("Lv." + std::to_string(piece.Level));
        slot->SetEquipDamageText(player.GetEquipMultiple(part, piece.Damage).ToString());
        const int next = GameFormula::GetNextEquipMultiplierLv(piece.Level);
        // No further multiplier level exists, so the bar is drawn empty as 0 of 1, which also
        // avoids a meaningless range.
        if (next < 1) {
            slot->SetProgress(0, 1);
        } else {
            const int prev = GameFormula::GetPrevEquipMultiplierLv(piece.Level);
            // Progress runs between the two neighbouring multiplier levels: at level 30 with 25
            // behind and 50 ahead it shows 5 of 25.
            slot->SetProgress(piece.Level - prev, next - prev);
        }
    }
}

void LevelUpPanel::UpdateLvUpBtnStatus() {
    Data::PlayerData& player = GameData::Player();
    for (auto& [part, slot] : equipSlots) {
        auto found = player.EquipDict.find(part);
        if (found != player.EquipDict.end()) slot->SetBtnInteractable(player.Money >= found->second.LvUpMoney);
    }
}

void LevelUpPanel::UpdateAll() {
    UpdateLvUpBtn();
    const EquipPart now = GameData::NowEnhanceEquipPart();
    // The part before the pending one in a cycle where Ring precedes Weapon; subtracting 1 from
    // Weapon would leave the range of parts.
    const EquipPart last = now == EquipPart::Weapon ? EquipPart::Ring
                                                    : static_cast<EquipPart>(static_cast<int>(now) - 1);
    auto& pieces = GameData::EquipDict();
    for (auto& [part, slot] : equipSlots) {
        auto piece = pieces.find(part);
        const int enhancement = piece == pieces.end() ? 0 : piece->second.Enhancement;
        try {
            slot->SetIcon(Misc::ResourceUtil::LoadEquipIcon(part, enhancement));
        } catch (const std::exception& e) {
            // Caught per slot, so one missing icon does not stop the others, and logged once per
            // panel because this runs after every enhancement.
            if (!iconMissingLogged_) LogUtil::Error(std::string("level-up slot without an icon: ") + e.what());
            iconMissingLogged_ = true;
        }
        // Marks the part advanced last. With Weapon pending and a Ring still at enhancement 0,
        // nothing has been advanced yet and no border shows.
        slot->SetBorderVisible(part == last && enhancement > 0);
    }
}

std::string LevelUpPanel::GetTipTitle(EquipPart part) {
    // Throws if the part has no piece, so callers check for one first.
    return EquipUtil::HandleNameColorByQuality(GameData::EquipDict().at(part), false);
}

void LevelUpPanel::LevelUpClick(EquipPart part) {
    auto& pieces = GameData::EquipDict();
    auto found = pieces.find(part);
    if (found == pieces.end()) return;
    const Data::Model::EquipData& piece = found->second;
    EquipButton* slot = equipSlots.at(part);
    // Chosen before the purchase, because a successful one triggers a new quote on this same
    // piece. A quoted damage factor of 2 floats "突破 x2"; a factor of 1 floats "Lv Up".
    if (piece.LvUpBaseDamageMultiple > BFN::ONE)
        slot->ShowFloatText("突破\nx" + piece.LvUpBaseDamageMultiple.ToString(), true);
    else
        slot->ShowFloatText("Lv Up", false);
    Player::EquipmentMethod::EquipLevelUp(part, multipleBtn->GetCheckedMultiple());
}

}  // namespace UI::TabPanel
