#pragma once

#include "Core/Base/Singleton.h"
#include "UI/Library/AreaTip.h"
#include "UI/Library/EnemyTip.h"
#include "UI/Library/ItemDialog.h"
#include "UI/Library/MessageBox.h"
#include "UI/Library/MessageTip.h"
#include "UI/Library/MultiItemDialog.h"
#include "UI/Library/Tooltip.h"

namespace engine {
class GameObject;
}

// The one access point to the shared popups, found in the layout document on the same object.
// Toasts last 3 seconds, banners 2, typed notices 3: the callers pass these.
class GlobalUI : public Core::Base::Singleton<GlobalUI> {
public:
    static constexpr const char* kDocument = "GlobalUI";

    // Scene set-up: registers the element library, then adds the "GlobalUI" document and this
    // component to owner. The document draws above screens of a lower sort order.
    static GlobalUI* AddTo(engine::GameObject& owner, int sortOrder = 100);

    static Tolvane::UI::Library::Tooltip* Tooltip() { return Get(&GlobalUI::tooltip); }
    static Tolvane::UI::Library::MessageBox* MessageBox() { return Get(&GlobalUI::messageBox); }
    static Tolvane::UI::Library::MessageTip* MessageTip() { return Get(&GlobalUI::messageTip); }
    static Tolvane::UI::Library::AreaTip* AreaTip() { return Get(&GlobalUI::areaTip); }
    static Tolvane::UI::Library::EnemyTip* EnemyTip() { return Get(&GlobalUI::enemyTip); }
    static Tolvane::UI::Library::ItemDialog* ItemDialog() { return Get(&GlobalUI::itemDialog); }
    static Tolvane::UI::Library::MultiItemDialog* MultiItemDialog() {
        return Get(&GlobalUI::multiItemDialog);
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Alerts the player of an unreadable save, found before these popups existed or while they show.
    void TellUnreadableSave();

    template <typename T>
    static T* Get(T* GlobalUI::*field) {
        auto* self = Instance();
        return self ? self->*field : nullptr;
    }

    Tolvane::UI::Library::Tooltip* tooltip = nullptr;
    Tolvane::UI::Library::MessageBox* messageBox = nullptr;
    Tolvane::UI::Library::MessageTip* messageTip = nullptr;
    Tolvane::UI::Library::AreaTip* areaTip = nullptr;
    Tolvane::UI::Library::EnemyTip* enemyTip = nullptr;
    Tolvane::UI::Library::ItemDialog* itemDialog = nullptr;
    Tolvane::UI::Library::MultiItemDialog* multiItemDialog = nullptr;
};
