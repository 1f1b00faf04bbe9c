/*
 * Puts the shared popups into a scene and links them to the save system. OnCreate looks each popup
 * up in the layout once and stores the pointer the static getters return, then subscribes to the
 * unreadable-save event until OnDestroy.
 */
#include "UI/GlobalUI.h"

#include "Misc/LogUtil.h"
#include "SystemModule/SaveManager.h"
#include "UI/Library/LibraryElements.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIDocument.h"

GlobalUI* GlobalUI::AddTo(engine::GameObject& owner, int sortOrder) {
    Tolvane::UI::Library::RegisterLibraryElements();
    owner.AddComponent<engine::ui::UIDocument>(kDocument, sortOrder);
    // Added after the document, because OnCreate looks for that document on the same object.
    return owner.AddComponent<GlobalUI>();
}

void GlobalUI::OnCreate() {
    Singleton<GlobalUI>::OnCreate();
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) {
        LogUtil::Error("GlobalUI: no layout document on its object; the popups are missing");
        return;
    }
    auto& root = document->Root();
    tooltip = root.Q<Tolvane::UI::Library::Tooltip>();
    messageBox = root.Q<Tolvane::UI::Library::MessageBox>();
    messageTip = root.Q<Tolvane::UI::Library::MessageTip>();
    areaTip = root.Q<Tolvane::UI::Library::AreaTip>();
    enemyTip = root.Q<Tolvane::UI::Library::EnemyTip>();
    itemDialog = root.Q<Tolvane::UI::Library::ItemDialog>();
    multiItemDialog = root.Q<Tolvane::UI::Library::MultiItemDialog>();
    SystemModule::SaveManager::OnSaveUnreadable.Add(this, &GlobalUI::TellUnreadableSave);
    // The event only covers saves reported from now on; this call catches one found earlier.
    TellUnreadableSave();
}

void GlobalUI::OnDestroy() {
    SystemModule::SaveManager::OnSaveUnreadable.Remove(this, &GlobalUI::TellUnreadableSave);
}

void GlobalUI::TellUnreadableSave() {
    auto* manager = SystemModule::SaveManager::Instance();
    // The notice is taken last, so it is not used up while there is no message box to show it.
    if (!messageBox || !manager || !manager->IsSaveBlocked() || !manager->TakeUnreadableNotice()) return;
    messageBox->Alert(SystemModule::SaveManager::UnreadableSaveMessage);
}
