#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Cfg/Players/PlayerAffix.h"
#include "Misc/LocalizePhrase.h"
#include "UI/Library/InfoText.h"
#include "UI/Modal/ModalBaseController.h"

namespace UI::Modal {

// The player's statistics in three tabs (base values, affix totals, lifetime records), one row each,
// their values taken afresh whenever the modal opens or the tab changes.
class InfoModal : public ModalBaseController<InfoModal> {
public:
    static constexpr const char* kDocument = "InfoModal";
    static constexpr const char* tabBtnSelectedUss = "infoModal__tab-selected";
    static constexpr const char* tabBtnUssSelector = "infoModal__tab";
    static constexpr const char* tabPanelUssSelector = "infoModal__tabPanel";
    static constexpr const char* altRowUss = "infoText--alt";

    static InfoModal* AddTo(engine::GameObject& owner, int sortOrder = 50);

    std::string ModalName() const override { return "InfoModal"; }
    void Show() override;

    void SwitchPanel(int index);
    void UpdateInfo();

    std::vector<engine::ui::Button*> tabButtons;
    std::vector<engine::ui::Element*> tabPanels;
    engine::ui::Element* baseContent = nullptr;
    engine::ui::Element* affixContent = nullptr;
    engine::ui::Element* recordContent = nullptr;
    int currentTabIndex = 0;
    std::map<std::string, Tolvane::UI::Library::InfoText*> infoTextDict;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    using Value = std::function<std::string()>;
    void AddBaseInfo(const Misc::LocalizePhrase& phrase, Value value);
    void AddAffixInfo(const Misc::LocalizePhrase& phrase, Value value);
    void AddAffixInfo(Cfg::Players::PlayerAffix affix);
    void AddRecordInfo(const Misc::LocalizePhrase& phrase, Value value);
    Tolvane::UI::Library::InfoText* AddInfoText(const std::string& key, const std::string& title,
                                                engine::ui::Element& box);

    // How each row's value is read, in creation order.
    std::vector<std::pair<Tolvane::UI::Library::InfoText*, Value>> values_;
};

}  // namespace UI::Modal
