/*
 * Binds Hero rows to their HeroKey, with KeyedTable's constructors.
 */
#pragma once

#include "Cfg/KeyedTable.h"
#include "Cfg/Players/Hero.h"

namespace Cfg::Players {

class TBHeroes : public KeyedTable<Cfg::Players::HeroKey, Hero, &Hero::Key> {
public:
    using KeyedTable::KeyedTable;
};

}  // namespace Cfg::Players
