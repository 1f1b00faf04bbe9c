/*
 * Ties the main layout's buttons to the tab panels, the modals and the red-dot tree. OnCreate
 * finds the panels and buttons and prepares the badge listeners; OnEnable and OnDisable then
 * attach and detach the listeners, the left column's clicks and the area event in matching pairs.
 * A tab's position in the layout is its index everywhere: in the panel names, the index constants
 * and showPanelIndex, where -1 means no panel is open. Area progress from the game data, compared
 * with configured thresholds, decides what is locked or hidden.
 */
#include "UI/MainSceneScreen.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotNodeConst.h"
#include "Core/Scenes.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/GameData.h"
#include "UI/DataUIController.h"
#include "UI/GlobalUI.h"
#include "UI/Library/LibraryElements.h"
#include "UI/Modal/ConfigModal.h"
#include "UI/Modal/InfoModal.h"
#include "UI/Modal/QuestModal.h"
#include "UI/Modal/ShopModal.h"
#include "UI/RightInfoUIController.h"
#include "UI/SkillUIController.h"
#include "UI/TabPanel/ArtifactPanel.h"
#include "UI/TabPanel/EnhancePanel.h"
#include "UI/TabPanel/HeroPanel.h"
#include "UI/TabPanel/LevelUpPanel.h"
#include "UI/TabPanel/RunesPanel.h"
#include "UI/TabPanel/SkillPanel.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

using Core::EventSystem::Events;
using Core::RedDot::RedDotNodeConst;
using Data::GameData;
using Tolvane::UI::Library::RedDot;
using UI::TabPanel::Base::TabPanelBase;

namespace {

// The panel each tab opens, by the panel's class name.
constexpr std::array<std::string_view, 6> kTabPanelNames{"LevelUpPanel", "EnhancePanel", "SkillPanel",
                                                         "HeroPanel",    "ArtifactPanel", "RunesPanel"};

// Replaces the first occurrence only, and returns the text unchanged when the token is absent.
// With value "30", "通过{0}关" becomes "通过30关".
std::string Replace(std::string text, std::string_view token, const std::string& value) {
    if (auto at = text.find(token); at != std::string::npos) text.replace(at, token.size(), value);
    return text;
}

// Stops at creation with the missing element's name, so the code after it can use the pointer
// without a null test.
template <typename T = engine::ui::Element>
T* Need(engine::ui::Element& root, std::string_view name) {
    T* found = root.Q<T>(name);
    if (!found) throw std::runtime_error("ui/MainSceneScreen.xml lacks \"" + std::string(name) + "\"");
    return found;
}

}  // namespace

// The library elements are registered before the document is added, since OnCreate looks for
// RedDot elements in its tree. The panels come before this component because OnCreate collects
// them from the same object.
MainSceneScreen* MainSceneScreen::AddTo(engine::GameObject& owner, int sortOrder) {
    Tolvane::UI::Library::RegisterLibraryElements();
    owner.AddComponent<engine::ui::UIDocument>(kDocument, sortOrder);
    owner.AddComponent<DataUIController>();
    owner.AddComponent<RightInfoUIController>();
    owner.AddComponent<SkillUIController>();
    owner.AddComponent<UI::TabPanel::LevelUpPanel>();
    owner.AddComponent<UI::TabPanel::EnhancePanel>();
    owner.AddComponent<UI::TabPanel::SkillPanel>();
    owner.AddComponent<UI::TabPanel::HeroPanel>();
    owner.AddComponent<UI::TabPanel::ArtifactPanel>();
    owner.AddComponent<UI::TabPanel::RunesPanel>();
    return owner.AddComponent<MainSceneScreen>();
}

void MainSceneScreen::AddToMainScene(Core::MainSceneParts& parts) {
    AddTo(Core::Scenes::AddPart(parts.sceneRoot, "MainSceneScreen"));
}

// Gives null for -1 as well, which lets SwitchTabPanel pass showPanelIndex straight in when
// nothing is open.
TabPanelBase* MainSceneScreen::PanelAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tabPanels.size()) return nullptr;
    return tabPanels[static_cast<std::size_t>(index)];
}

void MainSceneScreen::OnCreate() {
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("MainSceneScreen: no layout document on its object");
    engine::ui::Element& root = document->Root();

    // Slots are filled by name, not by the order of the components: "SkillPanel" lands in slot 2
    // wherever it was added. A name without a component leaves its slot null, and its tab then
    // answers with the notOpenYet toast.
    tabPanels.assign(kTabPanelNames.size(), nullptr);
    for (TabPanelBase* panel : Owner().GetComponents<TabPanelBase>())
        for (std::size_t i = 0; i < kTabPanelNames.size(); ++i)
            if (panel->PanelName() == kTabPanelNames[i]) tabPanels[i] = panel;
    // A panel that closes itself must clear the index, or the next press of its tab would count as
    // a second press and hide it instead of opening it. The comparison keeps a late notice from
    // panel 1 from clearing the index while panel 3 is the open one.
    for (std::size_t i = 0; i < tabPanels.size(); ++i)
        if (TabPanelBase* panel = tabPanels[i])
            panel->onClosedBySelf = [this, i] {
                if (showPanelIndex == static_cast<int>(i)) showPanelIndex = -1;
            };

    // The order in which the query returns the buttons sets their indexes, so it has to agree with
    // kTabPanelNames and the index constants. Moving a tab in the layout means changing those too.
    // These click actions are set once here and are not touched by OnEnable or OnDisable.
    tabButtons = root.QueryAll<engine::ui::Button>({}, tabBtnUssSelector);
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        engine::ui::Button* button = tabButtons[i];
        const int index = static_cast<int>(i);
        button->SetClickAction([this, index] { TabBtnClick(index); });
        RedDot* dot = button->Q<RedDot>();
        if (index == enhanceTabIndex) rdEnhanceTab = dot;
        if (index == skillTabIndex) rdSkillTab = dot;
        if (index == artifactTabIndex) {
            rdArtifactTab = dot;
            artifactTabButton = button;
        }
        if (index == runesTabIndex) {
            rdRunesTab = dot;
            runesTabButton = button;
        }
    }
    engine::ui::Element* left = Need(root, "LeftBtnContainer");
    configBtn = Need<engine::ui::Button>(*left, "ConfigBtn");
    infoBtn = Need<engine::ui::Button>(*left, "InfoBtn");
    questBtn = Need<engine::ui::Button>(*left, "QuestBtn");
    shopBtn = Need<engine::ui::Button>(*left, "ShopBtn");
    reincarnationBtn = Need<engine::ui::Button>(*left, "ReincarnationBtn");
    rdReincarnationBtn = reincarnationBtn->Q<RedDot>();
    rdQuestBtn = questBtn->Q<RedDot>();

    // Every badge listener, made once so that the disable removes exactly what the enable added.
    auto listen = [this](RedDot* dot, std::vector<std::string> path) {
        // A button whose layout has no dot simply gets no entry, so the loops in OnEnable and
        // OnDisable need no null test.
        if (!dot) return;
        dotListeners_.push_back({dot, std::move(path), dot->Listener()});
    };
    listen(rdEnhanceTab, {RedDotNodeConst::EnhanceTab});
    listen(rdArtifactTab, {RedDotNodeConst::ArtifactTab});
    listen(rdSkillTab, {RedDotNodeConst::SkillTab});
    listen(rdRunesTab, {RedDotNodeConst::RunesTab});
    listen(rdReincarnationBtn, {RedDotNodeConst::ReincarnationBtn});
    listen(rdQuestBtn, {RedDotNodeConst::QuestBtn});
}

// Everything added here is taken off again in OnDisable, so repeated enabling does not pile up
// handlers.
void MainSceneScreen::OnEnable() {
    auto& tree = Core::RedDot::RedDotSystem::Instance();
    for (const DotListener& d : dotListeners_)
        tree.AddListener(d.listener, d.path);
    // Keeps the button with the id that Add returned, since removal needs both.
    auto click = [this](engine::ui::Button* button, void (MainSceneScreen::*handler)()) {
        clickHandlers_.push_back({button, button->onClick.Add([this, handler] { (this->*handler)(); })});
    };
    click(configBtn, &MainSceneScreen::ConfigBtnClick);
    click(infoBtn, &MainSceneScreen::InfoBtnClick);
    click(questBtn, &MainSceneScreen::QuestBtnClick);
    click(shopBtn, &MainSceneScreen::ShopBtnClick);
    click(reincarnationBtn, &MainSceneScreen::ReincarnationBtnClick);
    Events::OnChangeArea.Add(this, &MainSceneScreen::UpdateLockBtnDisplay);
}

void MainSceneScreen::OnDisable() {
    auto& tree = Core::RedDot::RedDotSystem::Instance();
    for (const DotListener& d : dotListeners_)
        tree.RemoveListener(d.listener, d.path);
    for (const ClickHandler& c : clickHandlers_)
        c.button->onClick.Remove(c.id);
    // The ids are spent once removed; the next OnEnable fills the list afresh.
    clickHandlers_.clear();
    Events::OnChangeArea.Remove(this, &MainSceneScreen::UpdateLockBtnDisplay);
}

// Sets the first state of the locks; after that OnChangeArea keeps them up to date.
void MainSceneScreen::OnStart() {
    UpdateLockBtnDisplay();
}

void MainSceneScreen::Toast(const std::string& text) {
    if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, text, 3);
}

// The lock goes by the highest area reached, not the current one. With a threshold of 30, a record
// of 29 gives the toast and 30 goes on to SwitchTabPanel.
void MainSceneScreen::TabBtnClick(int index) {
    const auto& global = Cfg::ConfigTable::Global();
    const int reached = GameData::Record().MaxAreaNumber;
    if (index == runesTabIndex && reached < global.MinDropRunesArea()) {
        Toast(Replace("通过{0}关后解锁符文石系统", "{0}", std::to_string(global.MinDropRunesArea())));
        return;
    }
    if (index == artifactTabIndex && reached < global.MinDropSoulArea()) {
        Toast(Replace("通过{0}关后解锁神器系统", "{0}", std::to_string(global.MinDropSoulArea())));
        return;
    }
    SwitchTabPanel(index);
}

// Pressing the open tab again closes it. From -1, pressing 2 opens panel 2, pressing 3 swaps it
// for panel 3, and pressing 3 again returns the index to -1. A tab without a panel is turned away
// first, so the panel already open stays as it is.
void MainSceneScreen::SwitchTabPanel(int index) {
    TabPanelBase* next = PanelAt(index);
    if (!next) {
        Toast(notOpenYet);
        return;
    }
    if (index == showPanelIndex) {
        next->Hide();
        showPanelIndex = -1;
        return;
    }
    // The index is written last, so a close notice raised by this Hide, which would set it to -1,
    // is overwritten by the new value.
    if (TabPanelBase* shown = PanelAt(showPanelIndex)) shown->Hide();
    next->Show();
    showPanelIndex = index;
}

void MainSceneScreen::UpdateLockBtnDisplay() {
    const auto& global = Cfg::ConfigTable::Global();
    // This test uses the current area and a strict comparison, unlike the tab locks. With a
    // threshold of 30 the button is hidden in area 30 and appears in area 31, while the artifact
    // tab already opens at a record of 30.
    const bool canReincarnate = GameData::Area().Number > global.MinDropSoulArea();
    reincarnationBtn->SetDisplayed(canReincarnate);
    // The dot is raised for players who have never reincarnated. This method does not lower it
    // again.
    if (canReincarnate && GameData::Record().ReincarnationCount == 0) {
        const std::string path[] = {RedDotNodeConst::ReincarnationBtn};
        Core::RedDot::RedDotSystem::Instance().SetValue(path, 1);
    }
    const int reached = GameData::Record().MaxAreaNumber;
    // Null when the layout has too few tab buttons for that index.
    if (artifactTabButton)
        artifactTabButton->SetText(reached < global.MinDropSoulArea() ? "<sprite=8>神器" : "神器");
    if (runesTabButton) runesTabButton->SetText(reached < global.MinDropRunesArea() ? "<sprite=8>符文" : "符文");
}

void MainSceneScreen::ConfigBtnClick() {
    if (auto* modal = UI::Modal::ConfigModal::Instance()) modal->Show();
}
void MainSceneScreen::InfoBtnClick() {
    if (auto* modal = UI::Modal::InfoModal::Instance()) modal->Show();
}

void MainSceneScreen::QuestBtnClick() {
    if (QuestModal* quests = QuestModal::Instance())
        quests->Show();
    else
        Toast(notOpenYet);
}

void MainSceneScreen::ShopBtnClick() {
    if (ShopModal* shop = ShopModal::Instance())
        shop->Show();
    else
        Toast(notOpenYet);
}

// The amount is read when the button is pressed. A stored amount of zero changes only the title;
// the player can still confirm.
void MainSceneScreen::ReincarnationBtnClick() {
    const BFN& stored = GameData::Player().SoulStorage;
    const std::string title = stored == BFN::ZERO ? "毫无意义的转生" : "转生";
    const std::string content = "此次转生可将身上存储的" + stored.ToString() +
                                "转生魂转为可用状态,是否要转生?(转生后装备属性和关卡将会重置)";
    auto* box = GlobalUI::MessageBox();
    if (!box) return;
    // The area is compared again on confirmation, as it may have changed while the box was open.
    // The lambda captures nothing, so it does not depend on this screen still being there.
    box->Confirm(title, content, [] {
        const int soulArea = Cfg::ConfigTable::Global().MinDropSoulArea();
        if (GameData::Area().Number > soulArea) {
            Events::OnReincarnationStart.Invoke();
        } else if (auto* alert = GlobalUI::MessageBox()) {
            alert->Alert("通过" + std::to_string(soulArea) + "关才可以转生");
        }
    });
}
