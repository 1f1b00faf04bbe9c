#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Cfg/Quests/Quest.h"
#include "Core/RedDot/RedDotTreeNode.h"
#include "Data/Model/QuestData.h"
#include "UI/Library/QuestItem.h"
#include "UI/Library/RedDot.h"
#include "UI/Modal/ModalBaseController.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollView.h"

namespace engine {
class GameObject;
}

// The quests in three tabs (daily, weekly, achievements). Of a chain only the first unclaimed quest
// is listed; claiming grants the reward, saves, and turns the row into the chain's next quest.
class QuestModal : public ModalBaseController<QuestModal> {
public:
    static constexpr const char* kDocument = "QuestModal";
    static constexpr std::string_view tabBtnSelectedUss = "questModal__tab-selected";
    static constexpr std::string_view tabBtnUssSelector = "questModal__tab";
    static constexpr std::string_view tabPanelUssSelector = "questModal__tabPanel";

    // Scene set-up: the modal's layout document (above the main screen, below the shared popups)
    // and this component.
    static QuestModal* AddTo(engine::GameObject& owner, int sortOrder = 50);

    std::string ModalName() const override { return "QuestModal"; }
    void Show() override;

    void UpdateQuestUI();
    void UpdateInfo();
    void SwitchPanel(int index);
    void ClaimReward(Tolvane::UI::Library::QuestItem& row, const Cfg::Quests::Quest& quest,
                     Data::Model::QuestData& data);
    static void SetQuestItem(Tolvane::UI::Library::QuestItem& row, const Cfg::Quests::Quest& quest,
                             const Data::Model::QuestData& data);
    void AutoScrollQuest();
    static engine::Routine ScrollTo(engine::ui::ScrollView& view, engine::ui::Element& row);

    std::vector<engine::ui::Button*> tabButtons;
    std::vector<engine::ui::ScrollView*> tabPanels;
    engine::ui::Element* dailyContent = nullptr;
    engine::ui::Element* weeklyContent = nullptr;
    engine::ui::Element* achievementContent = nullptr;
    std::map<std::int32_t, Tolvane::UI::Library::QuestItem*> questItems;
    std::vector<Tolvane::UI::Library::RedDot*> rdTabs;
    std::map<std::int32_t, Tolvane::UI::Library::RedDot*> rdQuestDict;
    int currentTabIndex = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    // Binds the row's badge to the quest's node and sets the node to whether the quest is claimable.
    void BindRowDot(std::int32_t questId, const Data::Model::QuestData& data);
    void UnbindRowDot(std::int32_t questId);
    void BindClaim(Tolvane::UI::Library::QuestItem& row, std::int32_t questId);

    std::vector<Core::RedDot::RedDotTreeNode::Listener> tabListeners_;
    std::map<std::int32_t, Core::RedDot::RedDotTreeNode::Listener> rowListeners_;
};
