#pragma once

#include <string>
#include <vector>

namespace SystemModule {

// The battle world's object templates (heroes, enemies, chest, pickups, bubbles, arrow), registered
// once under their keys: "Hero/FireKnight", "Enemy/Slime", "Item/Coin", ...
class BattleTemplates {
public:
    static void Register();
    static const std::vector<std::string>& EnemyKeys();
    static const std::vector<std::string>& ExpKeys();
};

}  // namespace SystemModule
