#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Base/Singleton.h"
#include "UI/Library/LibraryElements.h"
#include "UI/Library/Modal.h"
#include "UI/Library/PopupSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIDocument.h"

// The base of the game's modals: a scene singleton that drives the Modal element found in the
// layout document on its own object, under the element named ModalName(). Every modal starts
// hidden; its "BtnConfirm" closes it.
template <class T>
class ModalBaseController : public Core::Base::Singleton<T> {
public:
    virtual std::string ModalName() const = 0;
    virtual void BtnConfirmClick() {
        Tolvane::UI::Library::detail::PlayBtnConfirm();
        modal->HideUI();
    }
    virtual void Show() { modal->ShowUI(); }

    Tolvane::UI::Library::Modal& GetModal() const { return *modal; }
    engine::ui::Button& BtnConfirm() const { return *btnConfirm; }

protected:
    // The modal's layout document and its controller on one object (every modal's AddTo).
    static T* AddWithDocument(engine::GameObject& owner, std::string_view document, int sortOrder) {
        Tolvane::UI::Library::RegisterLibraryElements();
        owner.AddComponent<engine::ui::UIDocument>(std::string(document), sortOrder);
        return owner.AddComponent<T>();
    }

    // Moves a tabbed modal from tab `from` to tab `to`: the selected class goes to the new button and
    // only the new panel shows. The caller checks the index and keeps the current one.
    template <typename Panel>
    static void MoveTab(const std::vector<engine::ui::Button*>& buttons, const std::vector<Panel*>& panels, int from,
                        int to, std::string_view selectedClass) {
        buttons[static_cast<std::size_t>(from)]->RemoveClass(selectedClass);
        buttons[static_cast<std::size_t>(to)]->AddClass(selectedClass);
        panels[static_cast<std::size_t>(from)]->SetDisplayed(false);
        panels[static_cast<std::size_t>(to)]->SetDisplayed(true);
    }

    // Subclasses that override these call the base first.
    void OnCreate() override {
        Core::Base::Singleton<T>::OnCreate();
        // A document without the modal is a packaging error: say which one rather than crash later.
        auto* document = this->Owner().template GetComponent<engine::ui::UIDocument>();
        engine::ui::Element* host = document ? document->Root().template Q<>(ModalName()) : nullptr;
        modal = host ? host->template Q<Tolvane::UI::Library::Modal>() : nullptr;
        btnConfirm = modal ? modal->Q<engine::ui::Button>("BtnConfirm") : nullptr;
        if (!btnConfirm)
            throw std::runtime_error(ModalName() +
                                     ": no Modal with a \"BtnConfirm\" under the element of that name");
        modal->HideUIAndNoAnimation();
    }
    void OnEnable() override {
        clickHandler_ = btnConfirm->onClick.Add([this] { BtnConfirmClick(); });
    }
    void OnDisable() override {
        btnConfirm->onClick.Remove(clickHandler_);
        clickHandler_ = 0;
    }

    Tolvane::UI::Library::Modal* modal = nullptr;
    engine::ui::Button* btnConfirm = nullptr;

private:
    engine::ui::Signal<>::Id clickHandler_ = 0;
};
