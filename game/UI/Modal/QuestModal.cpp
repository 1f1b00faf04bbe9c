/*
 * Lists the table's quests as rows in three tabs, pays their rewards and keeps the red dots in
 * step. UpdateQuestUI rebuilds every row at start and at each daily refresh, while Show and
 * SwitchPanel only refresh existing rows and scroll to one that can be claimed. questItems,
 * rdQuestDict and rowListeners_ are all keyed by quest ID and must change together, as they do
 * when ClaimReward hands a row over to the next quest in a chain.
 */
#include "UI/Modal/QuestModal.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Player/PlayerManager.h"
#include "Service/PurchaseSave.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/GameMethods/GameBtnText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIDocument.h"

using Cfg::Quests::Quest;
using Cfg::Quests::QuestRewardType;
using Cfg::Quests::QuestType;
using Core::EventSystem::Events;
using Core::RedDot::RedDotNodeConst;
using Core::RedDot::RedDotSystem;
using Data::GameData;
using Data::Model::QuestData;
using Tolvane::UI::Library::QuestItem;
using Tolvane::UI::Library::RedDot;

namespace {

// The search resumes behind the inserted value, so a value containing the token is not replaced
// again. The token must not be empty: it would match at every position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view token, const std::string& value) {
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
    return text;
}

// The first quest of the table, in table order, that follows the given one.
const Quest* FindPost(std::int32_t questId) {
    // The link is stored only on the later quest, as its PreQuestId, so finding a successor means
    // scanning the table.
    for (const Quest& quest : Cfg::ConfigTable::QuestTable().Values())
        if (quest.PreQuestId == questId) return &quest;
    return nullptr;
}

// Must name the same types as the switch in ClaimReward. A type added only here would be marked as
// claimed without paying anything; one added only there would be refused.
bool IsRewardType(QuestRewardType type) {
    return type == QuestRewardType::Money || type == QuestRewardType::Diamond ||
           type == QuestRewardType::SkillPoint;
}

void SetNode(std::int32_t questId, int value) {
    const auto path = RedDotNodeConst::GetQuestRedPath(questId);
    RedDotSystem::Instance().SetValue(path, value);
}

}  // namespace

QuestModal* QuestModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

// Button, badge and panel with the same index form one tab, in the order daily, weekly,
// achievement.
void QuestModal::OnCreate() {
    ModalBaseController::OnCreate();
    tabButtons = modal->QueryAll<engine::ui::Button>({}, tabBtnUssSelector);
    rdTabs.clear();
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        const int index = static_cast<int>(i);
        tabButtons[i]->SetClickAction([this, index] { SwitchPanel(index); });
        rdTabs.push_back(tabButtons[i]->Q<RedDot>());
    }
    tabPanels = modal->QueryAll<engine::ui::ScrollView>({}, tabPanelUssSelector);
    // A button without a badge left a null in rdTabs, which is caught here, so later code can use
    // the badges unchecked.
    if (tabButtons.size() != 3 || tabPanels.size() != 3 || std::find(rdTabs.begin(), rdTabs.end(), nullptr) != rdTabs.end())
        throw std::runtime_error("ui/QuestModal.xml needs three tab buttons with a badge and three tab panels");
    dailyContent = tabPanels[0]->ContentContainer();
    weeklyContent = tabPanels[1]->ContentContainer();
    achievementContent = tabPanels[2]->ContentContainer();
    for (std::size_t i = 0; i < tabPanels.size(); ++i)
        tabPanels[i]->SetDisplayed(static_cast<int>(i) == currentTabIndex);

    // Made once, so that the disable removes exactly what the enable added.
    tabListeners_.clear();
    for (RedDot* dot : rdTabs)
        tabListeners_.push_back(dot->Listener());
}

// Subscribes to the daily refresh, which rebuilds the list, and connects each tab's badge to its
// node. The loop stops at the shorter of the two lists.
void QuestModal::OnEnable() {
    ModalBaseController::OnEnable();
    Events::OnDailyRefresh.Add(this, &QuestModal::UpdateQuestUI);
    const auto& paths = RedDotNodeConst::QuestTabs();
    for (std::size_t i = 0; i < tabListeners_.size() && i < paths.size(); ++i) {
        auto* node = RedDotSystem::Instance().AddListener(tabListeners_[i], paths[i]);
        // A node keeps its value while nobody listens: the badge learns it now.
        if (node) rdTabs[i]->ValueChange(node->Value());
    }
}

// Removes the same listener objects from the same paths that OnEnable used, leaving the row
// listeners in place.
void QuestModal::OnDisable() {
    ModalBaseController::OnDisable();
    Events::OnDailyRefresh.Remove(this, &QuestModal::UpdateQuestUI);
    const auto& paths = RedDotNodeConst::QuestTabs();
    for (std::size_t i = 0; i < tabListeners_.size() && i < paths.size(); ++i)
        RedDotSystem::Instance().RemoveListener(tabListeners_[i], paths[i]);
}

void QuestModal::OnStart() {
    UpdateQuestUI();
}

// Connects a row's badge to the node of its quest, which then holds 1 for a finished, unclaimed
// quest and 0 otherwise. The badge must already be in rdQuestDict, since at() throws for an
// unknown ID.
void QuestModal::BindRowDot(std::int32_t questId, const QuestData& data) {
    RedDot* dot = rdQuestDict.at(questId);
    auto listener = dot->Listener();
    auto* node = RedDotSystem::Instance().AddListener(listener, RedDotNodeConst::GetQuestRedPath(questId));
    // Stored even when no node came back, so that UnbindRowDot removes this very listener later.
    rowListeners_[questId] = std::move(listener);
    if (!node) return;
    // Cleared as well as set: a quest reopened by the daily reset must not keep the badge it had.
    node->ChangeValue(data.IsComplete && !data.IsReward ? 1 : 0);
    dot->ValueChange(node->Value());
}

// Does nothing for a quest without a stored listener, so a repeated call is harmless.
void QuestModal::UnbindRowDot(std::int32_t questId) {
    auto it = rowListeners_.find(questId);
    if (it == rowListeners_.end()) return;
    RedDotSystem::Instance().RemoveListener(it->second, RedDotNodeConst::GetQuestRedPath(questId));
    rowListeners_.erase(it);
}

// Ties the row's claim button to a quest ID. ClaimReward calls this again once the row shows the
// successor, so that the next click claims that quest.
void QuestModal::BindClaim(QuestItem& row, std::int32_t questId) {
    // The record is looked up at the click: a save loaded meanwhile has replaced the old one.
    row.SetRewardBtnListener([this, &row, questId] {
        const Quest* quest = Cfg::ConfigTable::QuestTable().GetOrDefault(questId);
        if (quest) ClaimReward(row, *quest, GameData::GetQuestDataById(questId));
    });
}

void QuestModal::UpdateQuestUI() {
    // The listeners belong to badges that the Clear below removes, so they come off first, while
    // rdQuestDict still lists the quests.
    for (const auto& [id, dot] : rdQuestDict)
        UnbindRowDot(id);
    for (engine::ui::Element* content : {dailyContent, weeklyContent, achievementContent})
        content->Clear();
    // These maps point into the rows just removed and must be empty before new rows are entered.
    questItems.clear();
    rdQuestDict.clear();
    rowListeners_.clear();

    const auto& table = Cfg::ConfigTable::QuestTable();
    for (const Quest& quest : table.Values()) {
        engine::ui::Element* content = quest.QuestType == QuestType::Daily    ? dailyContent
                                       : quest.QuestType == QuestType::Weekly ? weeklyContent
                                       : quest.QuestType == QuestType::Achievement ? achievementContent
                                                                                   : nullptr;
        if (!content) {
            // A table that passed its build checks never holds one; this quest is left out, the rest listed.
            LogUtil::Error("quest " + std::to_string(quest.Id) + ": quest type " +
                           std::to_string(static_cast<int>(quest.QuestType)) + " is out of range; not listed");
            continue;
        }
        QuestData& data = GameData::GetQuestDataById(quest.Id);
        // A claimed quest makes way for its successor; one without a successor stays in the list
        // with its button off.
        if (quest.HasPost && data.IsReward) continue;
        // A successor waits until its predecessor is claimed. In a chain 1, 2, 3 with only 1
        // claimed, 1 is dropped by the test above, 2 is listed and 3 is held back. A PreQuestId
        // below 1 means no predecessor, and one that is not in the table does not block the quest.
        if (quest.PreQuestId >= 1) {
            const Quest* pre = table.GetOrDefault(quest.PreQuestId);
            if (pre && !GameData::GetQuestDataById(pre->Id).IsReward) continue;
        }
        auto* row = content->Add(std::make_unique<QuestItem>());
        SetQuestItem(*row, quest, data);
        BindClaim(*row, quest.Id);
        questItems[quest.Id] = row;
        // Must be entered before BindRowDot, which looks the badge up by ID.
        rdQuestDict[quest.Id] = row->Q<RedDot>();
        BindRowDot(quest.Id, data);
    }
}

// Serves new, refreshed and handed-over rows alike, so it has to set everything in the row that
// depends on the quest; anything left out would still show the previous quest after a claim.
void QuestModal::SetQuestItem(QuestItem& row, const Quest& quest, const QuestData& data) {
    row.SetDesc(ReplaceAll(quest.Desc, "$target", quest.TargetProgress.ToString()));
    row.SetProgress(data.Progress, quest.TargetProgress);
    row.SetRewardBtnText(GameBtnText::GetQuestBtnText(quest, data));
    // The same condition lights the badge in BindRowDot and guards ClaimReward; the three must
    // agree.
    row.SetRewardBtnEnabled(data.IsComplete && !data.IsReward);
    row.SetIcon(Misc::ResourceUtil::LoadShopIcon(Cfg::EnumNameOrNumber(quest.RewardType)));
}

// Runs in a fixed order: check, pay, mark as claimed, save, clear the badge, then update the row.
// The data must be the live record, because the claimed flag is written through it.
void QuestModal::ClaimReward(QuestItem& row, const Quest& quest, QuestData& data) {
    // Checked again although the button should be off, so a second call for the same quest pays
    // nothing.
    if (!data.IsComplete || data.IsReward) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBtnClaim();

    // Everything the claim needs is checked before the first change, so a bad row changes nothing.
    if (!IsRewardType(quest.RewardType)) {
        LogUtil::Error("quest " + std::to_string(quest.Id) + ": reward type " +
                       std::to_string(static_cast<int>(quest.RewardType)) + " is out of range; nothing claimed");
        return;
    }
    const Quest* post = quest.HasPost ? FindPost(quest.Id) : nullptr;
    if (quest.HasPost && !post) {
        LogUtil::Error("quest " + std::to_string(quest.Id) +
                       ": marked as having a successor, but no quest follows it; nothing claimed");
        return;
    }
    auto* ledger = Player::PlayerManager::Instance();
    if (!ledger) {
        LogUtil::Error("quest " + std::to_string(quest.Id) + ": no ledger in the scene; nothing claimed");
        return;
    }

    // Money is passed on unconverted, while diamonds and skill points are counted in int and need
    // the cast.
    switch (quest.RewardType) {
        case QuestRewardType::Money:
            ledger->IncreaseMoney(quest.RewardValue);
            break;
        case QuestRewardType::Diamond:
            ledger->IncreaseDiamond(static_cast<int>(quest.RewardValue));
            break;
        case QuestRewardType::SkillPoint:
            ledger->IncreaseSkillPoint(static_cast<int>(quest.RewardValue));
            break;
    }
    // The save is written when its time reply arrives, so it holds the flag with the reward.
    data.IsReward = true;
    Service::PurchaseSave::WithoutCloud();
    // Cleared before the row lets go of this node: a node keeps its value without listeners, so a
    // 1 left here would outlast the claim.
    SetNode(quest.Id, 0);

    // The last quest of a chain, or one outside any chain, keeps its row, now with the claimed
    // text and a disabled button.
    if (!post) {
        SetQuestItem(row, quest, data);
        return;
    }
    const QuestData& postData = GameData::GetQuestDataById(post->Id);
    // The row is reused for the successor and so keeps its place in the list. Calling
    // UpdateQuestUI here instead would remove the row whose click is still being handled.
    SetQuestItem(row, *post, postData);
    // The old quest's listener and entries go first, then the new ID is entered, and only then can
    // BindRowDot find the badge. If the successor is already complete, its button and badge are on
    // at once.
    UnbindRowDot(quest.Id);
    questItems.erase(quest.Id);
    rdQuestDict.erase(quest.Id);
    questItems[post->Id] = &row;
    rdQuestDict[post->Id] = row.Q<RedDot>();
    BindRowDot(post->Id, postData);
    BindClaim(row, post->Id);
}

// The refresh must come before the scroll, which picks its row by the state of the claim buttons.
void QuestModal::Show() {
    ModalBaseController::Show();
    UpdateInfo();
    AutoScrollQuest();
}

// Rewrites the rows that exist and neither adds nor removes any; that is left to UpdateQuestUI. A
// quest missing from the table or without a record in the player's data keeps its old text.
void QuestModal::UpdateInfo() {
    const auto& table = Cfg::ConfigTable::QuestTable();
    for (const auto& [id, row] : questItems) {
        const Quest* quest = table.GetOrDefault(id);
        if (!quest || !GameData::Player().QuestData.contains(id)) continue;
        SetQuestItem(*row, *quest, GameData::GetQuestDataById(id));
    }
}

void QuestModal::SwitchPanel(int index) {
    if (index == currentTabIndex || index < 0 || index >= static_cast<int>(tabPanels.size())) return;
    UpdateInfo();
    MoveTab(tabButtons, tabPanels, currentTabIndex, index, tabBtnSelectedUss);
    // Set before AutoScrollQuest, which searches the tab at currentTabIndex.
    currentTabIndex = index;
    AutoScrollQuest();
}

// Goes to the first row of the open tab whose reward can be claimed; if there is none, the scroll
// position stays as it is.
void QuestModal::AutoScrollQuest() {
    engine::ui::ScrollView* view = tabPanels[static_cast<std::size_t>(currentTabIndex)];
    for (QuestItem* row : view->ContentContainer()->QueryAll<QuestItem>()) {
        if (row->GetRewardBtnEnabled()) {
            StartRoutine(ScrollTo(*view, *row));
            return;
        }
    }
}

engine::Routine QuestModal::ScrollTo(engine::ui::ScrollView& view, engine::ui::Element& row) {
    // Taken before the wait, because afterwards the reference to the row may no longer be valid
    // and could not be asked.
    const std::weak_ptr<void> alive = row.LifeToken();
    // One frame, so that the panel just shown has its layout.
    co_await engine::NextFrame();
    if (alive.expired()) co_return;  // the lists were rebuilt meanwhile
    // Lays the panel out now, so that ScrollTo works with current positions.
    if (auto* panel = view.GetPanel()) panel->Layout();
    view.ScrollTo(row);
    auto& scroller = view.VerticalScroller();
    // Keeps the offset within the list: a value of 340 with a high value of 300 becomes 300.
    view.SetScrollOffset({0, std::clamp(scroller.Value(), 0.f, scroller.HighValue())});
}
