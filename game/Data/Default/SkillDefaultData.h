#pragma once

#include <vector>

#include "Data/Model/SkillData.h"

namespace Data::Default {

// The five skills every player starts with, in skill-bar order. Shared and never changed: a new game
// takes copies.
class SkillDefaultData {
public:
    static const std::vector<Model::SkillData>& SkillList();
};

}  // namespace Data::Default
