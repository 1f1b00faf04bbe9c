#pragma once

#include <string>
#include <vector>

#include "UI/Modal/ModalBaseController.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextElement.h"

namespace UI::Modal {

// The game guide: nine pages of rich text made once at creation, some lines carrying values of the
// global table, paged with previous and next.
class GuideModal : public ModalBaseController<GuideModal> {
public:
    static constexpr const char* kDocument = "GuideModal";

    // Above the settings, which open it.
    static GuideModal* AddTo(engine::GameObject& owner, int sortOrder = 52);

    // The nine pages with the table's values in them.
    static std::vector<std::string> BuildPages();

    std::string ModalName() const override { return "GuideModal"; }

    void SwitchPage();
    void PrevPage();
    void NextPage();

    engine::ui::Label* guideLabel = nullptr;
    engine::ui::Button* prevBtn = nullptr;
    engine::ui::Button* nextBtn = nullptr;
    engine::ui::ScrollView* scrollViewUI = nullptr;
    engine::ui::Label* pageLabel = nullptr;
    int currentPage = 0;
    int totalPage = 0;
    std::vector<std::string> guideStrings;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void initContent();

    engine::ui::Signal<>::Id prevHandler_ = 0, nextHandler_ = 0;
};

}  // namespace UI::Modal
