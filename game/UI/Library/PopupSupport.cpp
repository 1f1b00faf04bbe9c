#include "UI/Library/PopupSupport.h"

#include "SystemModule/Audio/AudioManager.h"

namespace Tolvane::UI::Library::detail {

// The popups also work in scenes without sound (tools, tests).
void PlayBtnConfirm() {
    if (auto* audio = AudioManager::Instance()) audio->PlayBtnConfirm();
}

void PlayBtnCancel() {
    if (auto* audio = AudioManager::Instance()) audio->PlayBtnCancel();
}

}  // namespace Tolvane::UI::Library::detail
