/*
 * Saves through the installed hook, else through the live save manager; with neither, nothing is
 * saved.
 */
#include "Service/PurchaseSave.h"

#include "SystemModule/SaveManager.h"

namespace Service {

void PurchaseSave::WithoutCloud() {
    if (hook)
        hook();
    else if (SystemModule::SaveManager* saver = SystemModule::SaveManager::Instance())
        saver->Save(false);
}

}  // namespace Service
