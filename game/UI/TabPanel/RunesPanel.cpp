/*
 * Turns fragments into original runes, identifies those into runes of single parts, and moves
 * runes between parts for diamonds. The checked multiple scales all three actions, so changing it
 * redraws their buttons, while currency events redraw just what depends on that currency. Each
 * click asks for confirmation, and the callback then calls RuneService and reports the outcome.
 * The red dots are driven separately through RedDotSystem and ignore the multiple.
 */
#include "UI/TabPanel/RunesPanel.h"

#include <stdexcept>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "Misc/LocalizeUtil.h"
#include "Misc/ResourceUtil.h"
#include "Service/RuneService.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "UI/GlobalUI.h"
#include "UI/Model/ItemModel.h"
#include "engine/ui/ScrollView.h"

namespace UI::TabPanel {

using Cfg::Equips::EquipPart;
using Core::EventSystem::Events;
using Core::RedDot::RedDotNodeConst;
using Data::GameData;
using Tolvane::UI::Library::MultipleBtnGroup;
using Tolvane::UI::Library::RedDot;
using Tolvane::UI::Library::RunesRow;

namespace {

std::string PartName(EquipPart part) {
    const std::string name(Cfg::EnumName(part));
    // Falls back to the enum name when there is no translation, so a label is not left blank.
    return Misc::LocalizeUtil::EquipPartGroup().Translate(name).value_or(name);
}

// A part missing from the player's map holds 0 runes.
std::int32_t PartRunes(EquipPart part) {
    const auto& runes = GameData::Player().PartRunes;
    auto it = runes.find(part);
    return it == runes.end() ? 0 : it->second;
}

// A button without a badge yields an empty listener, which OnEnable and OnDisable test for and
// skip.
Core::RedDot::RedDotTreeNode::Listener ListenerOf(RedDot* dot) {
    return dot ? dot->Listener() : Core::RedDot::RedDotTreeNode::Listener{};
}

AudioManager* Audio() { return AudioManager::Instance(); }

}  // namespace

void RunesPanel::OnCreate() {
    TabPanelBase::OnCreate();
    multipleBtn = panel->Q<MultipleBtnGroup>();
    craftingBtn = panel->Q<engine::ui::Button>("CraftingBtn");
    identifyBtn = panel->Q<engine::ui::Button>("IdentifyBtn");
    auto* scroll = panel->Q<engine::ui::ScrollView>();
    if (!multipleBtn || !craftingBtn || !identifyBtn || !scroll)
        throw std::runtime_error("RunesPanel: no multiple group, \"CraftingBtn\", \"IdentifyBtn\" or scroll view");
    scrollContent = scroll->ContentContainer();
    // Badges are optional, unlike the elements checked above: a null here only means no listener
    // is registered.
    rdCraftingBtn = craftingBtn->Q<RedDot>();
    rdIdentifyBtn = identifyBtn->Q<RedDot>();
    runesRows.clear();
    const auto& parts = Cfg::EnumInfo<EquipPart>::Members;
    std::size_t index = 0;
    for (RunesRow* row : scrollContent->QueryAll<RunesRow>()) {
        // Rows take the parts in enum order. Rows beyond the last part stay unbound, and with
        // fewer rows the remaining parts simply have none.
        if (index >= parts.size()) break;
        const EquipPart part = parts[index++].value;
        row->SetName(std::string(Cfg::EnumName(part)));
        // Without an icon for the part, the row keeps whatever the layout gave it.
        if (auto icon = Misc::ResourceUtil::LoadEquipRunesIcon(part)) row->SetIcon(icon);
        row->AddBtnListener([this, part] { TransferClick(part); });
        runesRows[part] = row;
    }
    // Stored as members because OnDisable must hand the tree the same listeners that OnEnable
    // added.
    craftingDot_ = ListenerOf(rdCraftingBtn);
    identifyDot_ = ListenerOf(rdIdentifyBtn);
}

void RunesPanel::OnEnable() {
    craftingBtn->SetClickAction([this] { CraftingClick(); });
    identifyBtn->SetClickAction([this] { IdentifyClick(); });
    multipleBtn->checkAction = [this] { UpdateButtons(); };
    // Two handlers for one event, since the button depends on the chosen multiple and the badge
    // does not.
    Events::OnRuneFragmentsChange.Add(this, &RunesPanel::UpdateCraftingBtn);
    Events::OnRuneFragmentsChange.Add(this, &RunesPanel::UpdateCraftingRedDot);
    Events::OnOriginalRunesChange.Add(this, &RunesPanel::UpdateIdentifyBtn);
    Events::OnOriginalRunesChange.Add(this, &RunesPanel::UpdateIdentifyRedDot);
    // Of the three actions only the transfer is paid in diamonds.
    Events::OnDiamondChange.Add(this, &RunesPanel::UpdateTransferBtn);
    Events::OnIdentifyRuneSuccess.Add(this, &RunesPanel::UpdateRunesView);
    Events::OnTransferRuneSuccess.Add(this, &RunesPanel::UpdateRunesView);
    auto& tree = Core::RedDot::RedDotSystem::Instance();
    if (craftingDot_) tree.AddListener(craftingDot_, RedDotNodeConst::RunesCraftingBtn());
    if (identifyDot_) tree.AddListener(identifyDot_, RedDotNodeConst::RunesIdentifyBtn());
}

// Mirrors OnEnable entry by entry; a handler added there needs its removal here, or it would be
// registered twice after the next enable.
void RunesPanel::OnDisable() {
    Events::OnRuneFragmentsChange.Remove(this, &RunesPanel::UpdateCraftingBtn);
    Events::OnRuneFragmentsChange.Remove(this, &RunesPanel::UpdateCraftingRedDot);
    Events::OnOriginalRunesChange.Remove(this, &RunesPanel::UpdateIdentifyBtn);
    Events::OnOriginalRunesChange.Remove(this, &RunesPanel::UpdateIdentifyRedDot);
    Events::OnDiamondChange.Remove(this, &RunesPanel::UpdateTransferBtn);
    Events::OnIdentifyRuneSuccess.Remove(this, &RunesPanel::UpdateRunesView);
    Events::OnTransferRuneSuccess.Remove(this, &RunesPanel::UpdateRunesView);
    auto& tree = Core::RedDot::RedDotSystem::Instance();
    if (craftingDot_) tree.RemoveListener(craftingDot_, RedDotNodeConst::RunesCraftingBtn());
    if (identifyDot_) tree.RemoveListener(identifyDot_, RedDotNodeConst::RunesIdentifyBtn());
}

// The "RunesTab" badges are current from the first frame, shown or not.
void RunesPanel::OnStart() {
    UpdateCraftingRedDot();
    UpdateIdentifyRedDot();
    UpdateCraftingBtn();
    UpdateIdentifyBtn();
    // Ends by updating the transfer buttons, so they need no call of their own.
    UpdateRunesView();
}

void RunesPanel::UpdateButtons() {
    UpdateCraftingBtn();
    UpdateIdentifyBtn();
    UpdateTransferBtn();
}

void RunesPanel::UpdateCraftingBtn() {
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    // Widened before multiplying: 1,000 crafts at 3,000,000 fragments make 3,000,000,000, which
    // does not fit in 32 bits.
    const std::int64_t need = std::int64_t{m} * Cfg::ConfigTable::Global().CraftingRuneFragmentsCount();
    craftingBtn->SetEnabled(GameData::Player().RuneFragments >= need);
    craftingBtn->SetText(GameBtnText::GetRunesCraftingBtnText(m));
}

void RunesPanel::UpdateIdentifyBtn() {
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    // Identifying uses one original rune per unit of the multiple, so the multiple is itself the
    // amount needed.
    identifyBtn->SetEnabled(GameData::Player().OriginalRunes >= m);
    identifyBtn->SetText(GameBtnText::GetRunesIdentifyBtnText(m));
}

// The buttons do not look at the other parts' stones: the service refuses a transfer they cannot cover.
void RunesPanel::UpdateTransferBtn() {
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    const std::int32_t cost = m * Cfg::ConfigTable::Global().TransferRunesCost();
    const bool affordable = GameData::Player().Diamond >= cost;
    // Cost and caption are the same for every row, so they are built once: a multiple of 10 at 5
    // diamonds each gives 50.
    const std::string caption = GameBtnText::GetRunesTransferBtnText(m, cost);
    for (auto& [part, row] : runesRows) {
        row->SetBtnInteractable(affordable);
        row->SetBtnText(caption);
    }
}

// Rewrites the rune counts, which change after an identification or a transfer, then refreshes the
// transfer buttons.
void RunesPanel::UpdateRunesView() {
    for (auto& [part, row] : runesRows)
        row->SetDescText(DescriptionText::GetRunesDescText(part, PartRunes(part)));
    UpdateTransferBtn();
}

// One craft's worth lights the badge, whatever the multiple chosen.
void RunesPanel::UpdateCraftingRedDot() {
    // With a cost of 10 and 15 fragments the badge is lit, although the button is disabled while a
    // multiple of 10 is checked.
    const bool can = GameData::Player().RuneFragments >= Cfg::ConfigTable::Global().CraftingRuneFragmentsCount();
    Core::RedDot::RedDotSystem::Instance().SetValue(RedDotNodeConst::RunesCraftingBtn(), can ? 1 : 0);
}

void RunesPanel::UpdateIdentifyRedDot() {
    // A single original rune is enough for this badge, whatever multiple is checked.
    Core::RedDot::RedDotSystem::Instance().SetValue(RedDotNodeConst::RunesIdentifyBtn(),
                                                    GameData::Player().OriginalRunes > 0 ? 1 : 0);
}

void RunesPanel::CraftingClick() {
    if (auto* audio = Audio()) audio->PlayBtnConfirm();
    // Read once and captured by value, so the amount crafted is the one in the question even if
    // the multiple is changed before the answer.
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    const std::int64_t fragments = std::int64_t{m} * Cfg::ConfigTable::Global().CraftingRuneFragmentsCount();
    box->Confirm("提示",
                 "是否将" + std::to_string(fragments) + "枚<sprite=6>(符文碎片)合成为" + std::to_string(m) +
                     "枚<sprite=7>(原始符文)?",
                 [m] {
                     // The enabled state of the button was only a hint from an earlier moment; the
                     // result of this call decides which message and sound follow.
                     auto result = Service::RuneService::CraftingRunes(m);
                     if (!result.Success) {
                         if (auto* audio = Audio()) audio->PlayPayFail();
                         if (auto* alert = GlobalUI::MessageBox()) alert->Alert(result.Msg.value_or(""));
                         return;
                     }
                     if (auto* audio = Audio()) audio->PlayBtnCrafting();
                     if (auto* dialog = GlobalUI::ItemDialog())
                         dialog->Show("合成成功", "原始符文 x" + std::to_string(m),
                                      "原始符文鉴定后会成为装备符文，增加对应部位装备的伤害",
                                      Misc::ResourceUtil::LoadShopIcon(Cfg::Shop::GoodsContent::Runes), false,
                                      nullptr, nullptr);
                 });
}

void RunesPanel::IdentifyClick() {
    if (auto* audio = Audio()) audio->PlayBtnConfirm();
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    box->Confirm("提示",
                 "是否鉴定" + std::to_string(m) +
                     "枚<sprite=7>(原始符文)?(鉴定后会原始符文会随机变成部位的符文，增强对应部位装备的伤害，"
                     "各个部位符文出现的几率一致)",
                 [m] {
                     // The result maps each part to the number of runes it received; the split is
                     // not known before this call.
                     auto result = Service::RuneService::IdentifyRunes(m);
                     if (!result.Success) {
                         if (auto* alert = GlobalUI::MessageBox()) alert->Alert(result.Msg.value_or(""));
                         if (auto* audio = Audio()) audio->PlayPayFail();
                         return;
                     }
                     std::vector<::UI::Model::ItemModel> items;
                     // One dialog entry per part in the result, so several runes of one part share
                     // an entry: 3 for one part reads "x3".
                     for (const auto& [part, n] : result.Result)
                         items.push_back({PartName(part) + "符文石\nx" + std::to_string(n),
                                          Misc::ResourceUtil::LoadEquipRunesIcon(part)});
                     if (auto* dialog = GlobalUI::MultiItemDialog()) dialog->Show("鉴定成功", items, nullptr);
                     if (auto* audio = Audio()) audio->PlayBtnIdentify();
                 });
}

void RunesPanel::TransferClick(EquipPart target) {
    if (auto* audio = Audio()) audio->PlayBtnConfirm();
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    // The price quoted in the question, computed as in UpdateTransferBtn; the service gets only
    // the target and the multiple.
    const std::int32_t cost = m * Cfg::ConfigTable::Global().TransferRunesCost();
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    box->Confirm("提示", "是否花费" + std::to_string(cost) + "<sprite=5>将其他部位的符文石转化为" + PartName(target) + "符文石?",
                 [this, target, m] {
                     // On success the result holds what each giving part lost, and the target's
                     // gain is the multiple itself.
                     auto result = Service::RuneService::TransferInPartRunes(target, m);
                     if (!result.Success) {
                         if (auto* audio = Audio()) audio->PlayPayFail();
                         // A refusal appears as a brief tip on this panel, so the player need not
                         // dismiss another box. This is also where a lack of stones in the other
                         // parts is reported.
                         if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, result.Msg.value_or(""), 3);
                         return;
                     }
                     // Read after the transfer: the givers' counts before are now + what they gave.
                     std::string report, targetLine;
                     // Walking the enum keeps the report in a fixed order. Parts that neither gave
                     // nor received are left out.
                     for (const auto& member : Cfg::EnumInfo<EquipPart>::Members) {
                         const EquipPart part = member.value;
                         const std::int32_t now = PartRunes(part);
                         if (part == target) {
                             // The old count is worked back from the new one: 12 now after moving
                             // 5 in reads 7 => 12. The line is held back so that it can close the
                             // report.
                             targetLine = PartName(part) + "符文石：" + std::to_string(now - m) + "枚 => " +
                                          std::to_string(now) + "枚 (转入" + std::to_string(m) + "枚)";
                         } else if (auto given = result.Result.find(part); given != result.Result.end()) {
                             // A giver works the other way: 4 now after giving 3 reads 7 => 4.
                             const std::int32_t n = given->second;
                             report += PartName(part) + "符文石：" + std::to_string(now + n) + "枚 => " +
                                       std::to_string(now) + "枚 (转出" + std::to_string(n) + "枚)\n";
                         }
                     }
                     // Each giver's line ends in a line break, so the target's line lands on its
                     // own row at the bottom.
                     report += targetLine;
                     if (auto* alert = GlobalUI::MessageBox())
                         alert->ShowMessageBox(false, "装备符文石转移情况", report, "确认", "", nullptr, nullptr, true);
                     if (auto* audio = Audio()) audio->PlayBtnTransfer();
                 });
}

}  // namespace UI::TabPanel
