#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "UI/Library/ItemBox.h"
#include "UI/Modal/ModalBaseController.h"
#include "engine/ui/ScrollView.h"

namespace UI::Modal {

// The artifact catalogue: one cell per configured artifact, grey until the player owns it, its
// level-1 effect in a tooltip. A layout with fewer cells than artifacts gets the missing ones made.
class ArtifactGuideModal : public ModalBaseController<ArtifactGuideModal> {
public:
    static constexpr const char* kDocument = "ArtifactGuideModal";
    static constexpr std::string_view tooltipHeading = "神器1级属性:<br>";

    static ArtifactGuideModal* AddTo(engine::GameObject& owner, int sortOrder = 50);

    std::string ModalName() const override { return "ArtifactGuideModal"; }
    void Show() override;

    void UpdateAll();
    void UpdateHave();
    void ScrollingHandle();

    engine::ui::ScrollView* scrollView = nullptr;
    std::map<std::int32_t, Tolvane::UI::Library::ItemBox*> artifactDict;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ui::Signal<const engine::ui::ChangeEvent<float>&>::Id scrollHandler_ = 0;
    bool iconEventsAdded_ = false;
};

}  // namespace UI::Modal
