/*
 * Keeps one row per owned artifact in step with the player's record and routes its buttons to
 * ArtifactService. OnCreate looks up the elements, OnEnable attaches the handlers and OnStart
 * builds the rows; after that each purchase, re-draw or recycling calls the service first and then
 * redraws from GameData, so the row map is a view and never the source of levels. Rows and the
 * summon button are all priced against the same Soul balance, so a change in one place means
 * re-checking the others. The adverts and dialogs answer through callbacks that come back into
 * this object.
 */
#include "UI/TabPanel/ArtifactPanel.h"

#include <stdexcept>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "Misc/ResourceUtil.h"
#include "Service/ArtifactService.h"
#include "Service/SaveService.h"
#include "SystemModule/ADManager.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"
#include "UI/Modal/ArtifactGuideModal.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollView.h"

namespace UI::TabPanel {

using Core::RedDot::RedDotNodeConst;
using Data::GameData;
using Tolvane::UI::Library::EquipRow;
using Tolvane::UI::Library::MultipleBtnGroup;
using Tolvane::UI::Library::RedDot;

namespace {

AudioManager* Audio() { return AudioManager::Instance(); }

void SetSummonNode(int value) {
    Core::RedDot::RedDotSystem::Instance().SetValue(RedDotNodeConst::ArtifactSummonBtn(), value);
}

const Cfg::Players::Artifact* Config(std::int32_t id) { return Cfg::ConfigTable::ArtifactDict().GetOrDefault(id); }

// An artifact missing from the record counts as level 0, so callers need no separate ownership
// check.
std::int64_t Level(std::int32_t id) {
    const auto& owned = GameData::Player().ArtifactData;
    auto it = owned.find(id);
    return it == owned.end() ? 0 : it->second;
}

// The upper bound is read after the wait, not at the call, which gives the layout time to take in
// a row that was just added. A bound of zero or less, as when the content fits without scrolling,
// ends at 0.
engine::Routine ScrollLater(engine::ui::Scroller* scroller) {
    co_await engine::WaitSeconds(0.1f);
    scroller->SetValue(scroller->HighValue() > 0 ? scroller->HighValue() : 0);
}

}  // namespace

// The base call has to come first because it sets panel, on which every lookup below depends. A
// missing required element throws here instead of leaving a null pointer for a later click.
void ArtifactPanel::OnCreate() {
    TabPanelBase::OnCreate();
    multipleBtn = panel->Q<MultipleBtnGroup>();
    guideBtn = panel->Q<engine::ui::Button>("GuideBtn");
    summonBtn = panel->Q<engine::ui::Button>("SummonBtn");
    recycleBtn = panel->Q<engine::ui::Button>("RecycleBtn");
    emptyLabel = panel->Q<engine::ui::Label>("EmptyLabel");
    auto* scroll = panel->Q<engine::ui::ScrollView>();
    if (!multipleBtn || !guideBtn || !summonBtn || !recycleBtn || !emptyLabel || !scroll)
        throw std::runtime_error(
            "ArtifactPanel: no multiple group, \"GuideBtn\", \"SummonBtn\", \"RecycleBtn\", \"EmptyLabel\" or scroll view");
    // The badge is optional: without one summonDot_ stays empty, and OnEnable and OnDisable skip
    // it.
    rdArtifactSummonBtn = summonBtn->Q<RedDot>();
    scroller = &scroll->VerticalScroller();
    scrollContent = scroll->ContentContainer();
    // The elements and the map are emptied together, so equipRows holds no pointer to a row that
    // has left the content.
    scrollContent->Clear();
    equipRows.clear();
    if (rdArtifactSummonBtn) {
        summonDot_ = Core::RedDot::RedDotTreeNode::Listener(rdArtifactSummonBtn, &RedDot::ValueChange);
        // Ties the listener to the badge's own lifetime, since the callback targets that element
        // and not this panel.
        summonDot_.BoundTo(rdArtifactSummonBtn->LifeToken());
    }
}

void ArtifactPanel::OnEnable() {
    guideBtn->SetClickAction([this] { GuideClick(); });
    summonBtn->SetClickAction([this] { SummonClick(); });
    recycleBtn->SetClickAction([this] { RecycleClick(); });
    // Another multiple changes the price and caption of every row, so the full redraw runs and not
    // just the button check.
    multipleBtn->checkAction = [this] { UpdateArtifactView(); };
    if (summonDot_) Core::RedDot::RedDotSystem::Instance().AddListener(summonDot_, RedDotNodeConst::ArtifactSummonBtn());
}

// The click handlers capture this, so they are replaced by empty ones while the component is
// disabled. The listener goes off the same node that OnEnable put it on.
void ArtifactPanel::OnDisable() {
    guideBtn->SetClickAction({});
    summonBtn->SetClickAction({});
    recycleBtn->SetClickAction({});
    if (summonDot_)
        Core::RedDot::RedDotSystem::Instance().RemoveListener(summonDot_, RedDotNodeConst::ArtifactSummonBtn());
}

// Rows come first, then the buttons, all from the loaded record. UpdateRedDot can raise the badge
// at this point, and it stays up until OnShow lowers it.
void ArtifactPanel::OnStart() {
    for (const auto& [id, level] : GameData::Player().ArtifactData)
        AddArtifactView(id, level);
    UpdateRedDot();
    UpdateSummonBtn();
    UpdateRecycleBtn();
}

// The badge announces an affordable summon until the player has opened the panel.
void ArtifactPanel::OnShow() { SetSummonNode(0); }

// Calling this twice for one id is harmless, as the second call finds the row and returns. An id
// without a config entry gets no row and leaves the empty label as it was. The artifact must
// already be in the player's record, because SetView takes the level from there.
void ArtifactPanel::AddArtifactView(std::int32_t id, std::int64_t level) {
    (void)level;  // the row reads the level from the record it shows
    if (!Config(id) || equipRows.contains(id)) return;
    emptyLabel->SetDisplayed(false);
    auto* row = scrollContent->Make<EquipRow>();
    row->AddClass("artifactPanel__row");
    // The id is captured by value, so the handler stays valid after the caller's loop variable is
    // gone.
    row->AddBtnListener([this, id] { LvUpClick(id); });
    equipRows[id] = row;
    row->SetIconStyle(true);
    if (auto icon = Misc::ResourceUtil::LoadArtifactIcon(id)) row->SetIcon(icon);
    SetView(id, *row);
}

void ArtifactPanel::RemoveArtifactView(std::int32_t id) {
    auto it = equipRows.find(id);
    if (it == equipRows.end()) return;
    it->second->RemoveFromHierarchy();
    equipRows.erase(it);
    // The label returns with the last row, the counterpart of AddArtifactView hiding it.
    if (equipRows.empty()) emptyLabel->SetDisplayed(true);
}

// Price and affordability both use the checked multiple, starting from the recorded level. With
// multiple 1 the caption is the plain upgrade text; with 10 it reads "X 10" in a larger size, and
// the cost follows on a second line in both cases. Having exactly the cost is enough to enable the
// button.
void ArtifactPanel::SetView(std::int32_t id, EquipRow& row) {
    const Cfg::Players::Artifact* config = Config(id);
    if (!config) return;
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    const std::int64_t level = Level(id);
    const BFN cost = GameFormula::GetArtifactLvUpSoul(level, *config, m);
    row.SetBtnInteractable(GameData::Player().Soul >= cost);
    row.SetDescText(DescriptionText::GetArtifactDescText(*config, level, true));
    const std::string head = m == 1 ? "<size=70%>升级神器</size>" : "<size=85%>X " + std::to_string(m) + "</size>";
    row.SetBtnText(head + "\n<sprite=2>-" + cost.ToString());
}

void ArtifactPanel::UpdateArtifactView() {
    for (auto& [id, row] : equipRows)
        SetView(id, *row);
    UpdateSummonBtn();
}

// Re-checks affordability only and leaves the texts as SetView wrote them, which is enough when
// neither the levels nor the multiple changed. Rows whose config is missing keep their state.
void ArtifactPanel::UpdateLvUpBtnState() {
    const std::int32_t m = multipleBtn->GetCheckedMultiple();
    for (auto& [id, row] : equipRows)
        if (const auto* config = Config(id))
            row->SetBtnInteractable(GameData::Player().Soul >= GameFormula::GetArtifactLvUpSoul(Level(id), *config, m));
}

void ArtifactPanel::UpdateSummonBtn() {
    // The price is asked for only while something is left to draw. A null cost therefore covers
    // both a complete collection and a missing price, and both end with the button disabled.
    const std::int32_t* cost = GameData::NotOwnedArtifactCount() > 0 ? Service::ArtifactService::SummonCost() : nullptr;
    if (!cost) {
        // Every artifact owned (or no price for the next one): nothing left to summon.
        if (GameData::NotOwnedArtifactCount() <= 0) SetSummonNode(0);
        summonBtn->SetEnabled(false);
        summonBtn->SetText("您已召唤齐全部神器");
        return;
    }
    // The comparison includes equality: with a cost of 5, a balance of 5 enables the button and 4
    // does not.
    summonBtn->SetEnabled(GameData::Player().Soul >= BFN(static_cast<double>(*cost)));
    summonBtn->SetText(GameBtnText::GetArtifactSummonBtnText(*cost));
}

// This only ever raises the node. When the summon is too dear or nothing is left it returns
// without touching the value; lowering is done by OnShow and UpdateSummonBtn.
void ArtifactPanel::UpdateRedDot() {
    if (GameData::NotOwnedArtifactCount() <= 0) return;
    const std::int32_t* cost = Service::ArtifactService::SummonCost();
    if (cost && GameData::Player().Soul >= BFN(static_cast<double>(*cost))) SetSummonNode(1);
}

void ArtifactPanel::UpdateRecycleBtn() { recycleBtn->SetEnabled(!GameData::Player().ArtifactData.empty()); }

// The service decides whether the upgrade goes through, and a refusal only plays a sound. On
// success every row is redrawn, since this row has a new level and price and the others are
// measured against the same Soul balance.
void ArtifactPanel::LvUpClick(std::int32_t id) {
    auto result = Service::ArtifactService::LvUp(id, multipleBtn->GetCheckedMultiple());
    if (!result.Success) {
        if (auto* audio = Audio()) audio->PlayPayFail();
        return;
    }
    if (auto* audio = Audio()) audio->PlayPaySuccess();
    UpdateArtifactView();
}

void ArtifactPanel::ScrollToEnd() { StartRoutine(ScrollLater(scroller)); }

void ArtifactPanel::SummonClick() {
    if (auto* audio = Audio()) audio->PlayBtnConfirm();
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // Counts the artifact about to be drawn: with two owned, the question names the third.
    const std::size_t next = GameData::Player().ArtifactData.size() + 1;
    box->Confirm("提示", "是否召唤第" + std::to_string(next) + "件神器?", [this] {
        auto result = Service::ArtifactService::Summon();
        if (!result.Success || !result.Result) {
            if (auto* alert = GlobalUI::MessageBox()) alert->Alert(result.Msg.value_or(""));
            return;
        }
        const Cfg::Players::Artifact& drawn = *result.Result;
        if (auto* audio = Audio()) audio->PlayPaySuccess();
        // Set before the dialog opens, because the dialog's refresh button leads to ReSummon,
        // which reads this id to know what to replace.
        lastSummonArtifactId = drawn.Id;
        if (auto* dialog = GlobalUI::ItemDialog())
            dialog->Show("召唤神器", drawn.Name, DescriptionText::GetArtifactDescText(drawn, 1, false),
                         Misc::ResourceUtil::LoadArtifactIcon(drawn.Id), true, nullptr, [this] { ReSummonClick(); });
        // Runs after the service succeeded, so the new id is in the record when the row is built.
        // The buttons follow because the draw can change what is affordable, and recycling becomes
        // possible with the first artifact.
        AddArtifactView(drawn.Id, 1);
        UpdateLvUpBtnState();
        UpdateSummonBtn();
        ScrollToEnd();
        UpdateRecycleBtn();
    });
}

void ArtifactPanel::ReSummonClick() {
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // A re-draw needs at least one artifact not yet owned to swap in, so the player is told before
    // being offered an advert.
    if (GameData::NotOwnedArtifactCount() <= 0) {
        box->Alert("当前已经是最后一件神器，无法再随机");
        return;
    }
    box->ShowMessageBox(true, "提示", "是否观看广告重新召唤神器？", "<sprite=10> 重新召唤", "取消",
                        [this] {
                            auto* dialog = GlobalUI::ItemDialog();
                            auto* ads = SystemModule::ADManager::Instance();
                            // Both are checked before the refresh button is switched off, so a
                            // missing one leaves it usable.
                            if (!dialog || !ads) return;
                            // Off while the advert runs, so a second request cannot be started
                            // from the dialog; the advert's second callback turns it on again.
                            dialog->SetRefreshEnable(false);
                            ads->ShowAD([this] { ReSummon(); },
                                        [] {
                                            if (auto* d = GlobalUI::ItemDialog()) d->SetRefreshEnable(true);
                                        },
                                        nullptr);
                        },
                        nullptr, true);
}

void ArtifactPanel::ReSummon() {
    // Copied first, because lastSummonArtifactId is overwritten below while the old row still has
    // to be found by this id.
    const std::int32_t oldId = lastSummonArtifactId;
    auto result = Service::ArtifactService::ReSummon(oldId);
    if (!result.Success || !result.Result) {
        if (auto* alert = GlobalUI::MessageBox()) alert->Alert(result.Msg.value_or(""));
        return;
    }
    const Cfg::Players::Artifact& drawn = *result.Result;
    if (auto* dialog = GlobalUI::ItemDialog())
        dialog->RefreshView(drawn.Name, DescriptionText::GetArtifactDescText(drawn, 1, false),
                            Misc::ResourceUtil::LoadArtifactIcon(drawn.Id));
    // The old row goes before the new one is added, so the panel shows the replacement and not
    // both. On failure the method has already returned, leaving the row and the remembered id
    // untouched.
    RemoveArtifactView(oldId);
    AddArtifactView(drawn.Id, 1);
    lastSummonArtifactId = drawn.Id;
    UpdateLvUpBtnState();
    UpdateSummonBtn();
    ScrollToEnd();
    if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, "重新召唤神器成功", 3);
}

void ArtifactPanel::RecycleClick() {
    if (GameData::Player().ArtifactData.empty()) return;
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // Computed once and captured by value, so both confirmations quote the same refund even if the
    // record changes between them.
    const std::string refund = "<sprite=2>" + Service::SaveService::GetSoulCost(GameData::Player()).ToString();
    box->Confirm("回收神器",
                 "是否观看广告回收所有神器？(所有神器都会消失，返还召唤和升级神器所花费的" + refund + "个,请谨慎点击)",
                 [this, refund] {
                     auto* again = GlobalUI::MessageBox();
                     if (!again) return;
                     again->Confirm("再次确认", "再次确认真的要回收神器吗？这真的很重要请慎重,回收后能获得" + refund,
                                    [this] {
                                        if (auto* ads = SystemModule::ADManager::Instance())
                                            ads->ShowAD(
                                                [this] {
                                                    Service::ArtifactService::RecycleArtifact();
                                                    // Each pass erases the first entry, so the loop ends
                                                    // when the map is empty, and the last removal brings
                                                    // back the empty label. Erasing inside a range loop
                                                    // over equipRows would invalidate its iterator.
                                                    while (!equipRows.empty())
                                                        RemoveArtifactView(equipRows.begin()->first);
                                                    // With the record emptied, a summon may be
                                                    // affordable again, so the badge is reconsidered
                                                    // along with the two buttons.
                                                    UpdateRedDot();
                                                    UpdateSummonBtn();
                                                    UpdateRecycleBtn();
                                                },
                                                nullptr, nullptr);
                                    });
                 });
}

void ArtifactPanel::GuideClick() {
    if (auto* guide = UI::Modal::ArtifactGuideModal::Instance()) guide->Show();
}

}  // namespace UI::TabPanel
