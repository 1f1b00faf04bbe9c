#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "Core/RedDot/RedDotTreeNode.h"
#include "UI/Library/EquipRow.h"
#include "UI/Library/MultipleBtnGroup.h"
#include "UI/Library/RedDot.h"
#include "UI/TabPanel/Base/TabPanelBase.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/TextElement.h"

namespace UI::TabPanel {

// Artifacts bought with usable souls: summoned one at a time (re-drawn for an advert), levelled by the
// chosen multiple, all recycled for a refund after an advert; one row per owned artifact.
class ArtifactPanel : public Base::TabPanelBase {
public:
    std::string_view PanelName() const override { return "ArtifactPanel"; }

    void AddArtifactView(std::int32_t id, std::int64_t level);
    void RemoveArtifactView(std::int32_t id);
    void UpdateArtifactView();
    void UpdateLvUpBtnState();
    void UpdateSummonBtn();
    void UpdateRedDot();
    void UpdateRecycleBtn();
    void LvUpClick(std::int32_t id);
    void SummonClick();
    void ReSummonClick();
    void RecycleClick();
    void GuideClick();

    Tolvane::UI::Library::MultipleBtnGroup* multipleBtn = nullptr;
    engine::ui::Button *guideBtn = nullptr, *summonBtn = nullptr, *recycleBtn = nullptr;
    Tolvane::UI::Library::RedDot* rdArtifactSummonBtn = nullptr;
    engine::ui::Scroller* scroller = nullptr;
    engine::ui::Element* scrollContent = nullptr;
    engine::ui::Label* emptyLabel = nullptr;
    // By artifact id, in the order the rows were added.
    std::map<std::int32_t, Tolvane::UI::Library::EquipRow*> equipRows;
    std::int32_t lastSummonArtifactId = 0;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnShow() override;

private:
    void SetView(std::int32_t id, Tolvane::UI::Library::EquipRow& row);
    void ScrollToEnd();
    void ReSummon();
    Core::RedDot::RedDotTreeNode::Listener summonDot_;
};

}  // namespace UI::TabPanel
