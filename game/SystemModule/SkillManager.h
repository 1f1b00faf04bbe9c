#pragma once

#include "Core/Base/Singleton.h"
#include "Data/Model/SkillData.h"

namespace SystemModule {

// Turns a cast of the direct-damage skill into the hero's special attack; the other skills are buffs
// the skill bar and the ledger handle.
class SkillManager : public Core::Base::Singleton<SkillManager> {
public:
    void UseSkill(const Data::Model::SkillData& data);
};

}  // namespace SystemModule
