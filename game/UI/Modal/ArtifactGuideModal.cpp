/*
 * Fills the artifact catalogue and keeps its cells in step with what the player owns. OnCreate
 * pairs each configured artifact id with a cell in artifactDict, and the later methods work
 * through that map. UpdateAll dresses the cells in full and hooks up their tooltips once, while
 * UpdateHave refreshes only the grey state each time the modal is shown. The tooltip is a shared
 * element, reached through GlobalUI at the moment of use.
 */
#include "UI/Modal/ArtifactGuideModal.h"

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Data/GameData.h"
#include "Misc/ResourceUtil.h"
#include "SystemModule/GameMethods/DescriptionText.h"
#include "SystemModule/GameMethods/GameFormula.h"
#include "UI/GlobalUI.h"

using Tolvane::UI::Library::ItemBox;

namespace UI::Modal {

ArtifactGuideModal* ArtifactGuideModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

void ArtifactGuideModal::OnCreate() {
    ModalBaseController<ArtifactGuideModal>::OnCreate();
    scrollView = modal->Q<engine::ui::ScrollView>("ScrollBox");
    if (!scrollView) throw std::runtime_error("ui/ArtifactGuideModal.xml lacks the ScrollView \"ScrollBox\"");
    std::vector<ItemBox*> cells = scrollView->QueryAll<ItemBox>();
    const auto& artifacts = Cfg::ConfigTable::ArtifactDict();
    // The catalogue never runs short: missing cells are made from the cell template, beside the last
    // one the layout placed and dressed like it.
    engine::ui::Element* grid = cells.empty() ? scrollView->ContentContainer() : cells.back()->Parent();
    const std::vector<std::string> classes = cells.empty() ? std::vector<std::string>{} : cells.back()->Classes();
    // With 10 cells in the layout and 12 artifacts, two are made. Add takes over the new cell and
    // returns the pointer kept in the list. Cells beyond the number of artifacts get no entry in
    // artifactDict and are left as the layout has them.
    while (cells.size() < artifacts.size()) {
        auto cell = std::make_unique<ItemBox>();
        for (const auto& cls : classes)
            cell->AddClass(cls);
        cells.push_back(grid->Add(std::move(cell)));
    }
    std::size_t n = 0;
    for (const auto& [id, artifact] : artifacts)
        artifactDict[id] = cells[n++];
}

void ArtifactGuideModal::OnStart() { UpdateAll(); }

void ArtifactGuideModal::UpdateAll() {
    const auto& artifacts = Cfg::ConfigTable::ArtifactDict();
    const auto& owned = Data::GameData::Player().ArtifactData;
    for (auto& [id, cell] : artifactDict) {
        const auto& artifact = artifacts.Get(id);
        cell->SetItem(artifact.Name, Misc::ResourceUtil::LoadArtifactIcon(id), true);
        cell->SetIconGrey(!owned.contains(id));
        std::string content(tooltipHeading);
        content += DescriptionText::GetAffixDesc(
            artifact.Affix, GameFormula::GetArtifactLvUpValue(0, artifact, 1), true);
        // The focus and blur handlers go on in the first run only; adding them again would make
        // one focus show the tooltip several times. Name and content are captured by value,
        // because both are locals of this loop.
        if (iconEventsAdded_) continue;
        const std::string name = artifact.Name;
        cell->AddIconFocusEvent([this, name, content](engine::ui::Rect rect) {
            if (auto* tip = GlobalUI::Tooltip()) tip->Show(rect, *modal, name, content);
        });
        cell->AddIconBlurEvent([] {
            if (auto* tip = GlobalUI::Tooltip()) tip->Hide();
        });
    }
    iconEventsAdded_ = true;
}

void ArtifactGuideModal::UpdateHave() {
    const auto& owned = Data::GameData::Player().ArtifactData;
    for (auto& [id, cell] : artifactDict)
        cell->SetIconGrey(!owned.contains(id));
}

// Artifacts may have been gained while the modal was closed, so ownership is read again on each
// opening.
void ArtifactGuideModal::Show() {
    ModalBaseController<ArtifactGuideModal>::Show();
    UpdateHave();
}

// The tooltip was placed from the cell's rectangle at focus time and would stay behind when the
// cell scrolls away.
void ArtifactGuideModal::ScrollingHandle() {
    if (auto* tip = GlobalUI::Tooltip()) tip->Hide();
}

void ArtifactGuideModal::OnEnable() {
    ModalBaseController<ArtifactGuideModal>::OnEnable();
    scrollHandler_ = scrollView->VerticalScroller().onValueChanged.Add([this](const auto&) { ScrollingHandle(); });
}

void ArtifactGuideModal::OnDisable() {
    ModalBaseController<ArtifactGuideModal>::OnDisable();
    scrollView->VerticalScroller().onValueChanged.Remove(scrollHandler_);
}

}  // namespace UI::Modal
