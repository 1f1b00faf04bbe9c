#pragma once

#include <array>
#include <string>
#include <vector>

#include "Core/RedDot/RedDotTreeNode.h"
#include "UI/Library/RedDot.h"
#include "UI/TabPanel/Base/TabPanelBase.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Signal.h"

namespace engine {
class GameObject;
}
namespace Core {
struct MainSceneParts;
}

// The main scene's screen frame over the battle: six bottom tabs that open their panels one at a
// time (two locked until the player reaches given areas), the left column of buttons and the
// reincarnation button with its confirmation.
class MainSceneScreen : public engine::Component {
public:
    static constexpr const char* kDocument = "MainSceneScreen";
    static constexpr int enhanceTabIndex = 1;
    static constexpr int skillTabIndex = 2;
    static constexpr int artifactTabIndex = 4;
    static constexpr int runesTabIndex = 5;
    static constexpr const char* tabBtnUssSelector = "tabBtn";
    // What a button says while the screen it opens is not in the game yet.
    static constexpr const char* notOpenYet = "该功能暂未开放";

    // Scene set-up: the main layout document, the HUD labels, the tab panels there are, then this.
    static MainSceneScreen* AddTo(engine::GameObject& owner, int sortOrder = 10);
    // The screen as a part of the main scene, above the battle and below the shared popups.
    static void AddToMainScene(Core::MainSceneParts& parts);

    std::vector<UI::TabPanel::Base::TabPanelBase*> tabPanels;
    int showPanelIndex = -1;
    std::vector<engine::ui::Button*> tabButtons;
    engine::ui::Button* artifactTabButton = nullptr;
    engine::ui::Button* runesTabButton = nullptr;
    Tolvane::UI::Library::RedDot *rdEnhanceTab = nullptr, *rdSkillTab = nullptr, *rdArtifactTab = nullptr,
                                 *rdRunesTab = nullptr;
    engine::ui::Button *configBtn = nullptr, *infoBtn = nullptr, *questBtn = nullptr, *shopBtn = nullptr,
                       *reincarnationBtn = nullptr;
    Tolvane::UI::Library::RedDot *rdReincarnationBtn = nullptr, *rdQuestBtn = nullptr;

    void TabBtnClick(int index);
    void SwitchTabPanel(int index);
    void UpdateLockBtnDisplay();
    void ConfigBtnClick();
    void InfoBtnClick();
    void QuestBtnClick();
    void ShopBtnClick();
    void ReincarnationBtnClick();
    // The panel of a tab, null while that panel is not in the game.
    UI::TabPanel::Base::TabPanelBase* PanelAt(int index) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    struct DotListener {
        Tolvane::UI::Library::RedDot* dot;
        std::vector<std::string> path;
        Core::RedDot::RedDotTreeNode::Listener listener;
    };
    struct ClickHandler {
        engine::ui::Button* button;
        engine::ui::Signal<>::Id id;
    };
    void Toast(const std::string& text);

    std::vector<DotListener> dotListeners_;
    std::vector<ClickHandler> clickHandlers_;
};
