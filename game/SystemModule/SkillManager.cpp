/*
 * Compares the skill's key text with the enum name of DirectDamage and raises OnSPAttack on a
 * match.
 */
#include "SystemModule/SkillManager.h"

#include "Cfg/EnumInfo.h"
#include "Core/EventSystem/Events.h"
#include "Enums/SkillKey.h"

namespace SystemModule {

void SkillManager::UseSkill(const Data::Model::SkillData& data) {
    if (data.SkillKey == Cfg::EnumName(Enums::SkillKey::DirectDamage)) Core::EventSystem::Events::OnSPAttack.Invoke();
}

}  // namespace SystemModule
