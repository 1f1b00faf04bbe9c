#pragma once

#include <string_view>

namespace UI::Const {

// Rich-text fragments that put an icon of the text atlas into a label. Skill points and level have
// no icon and are written as words. Icon 4 is not used.
struct SpriteText {
    static constexpr std::string_view Money = "<sprite=0>";
    static constexpr std::string_view Damage = "<sprite=1>";
    static constexpr std::string_view Soul = "<sprite=2>";
    static constexpr std::string_view SoulStorage = "<sprite=3>";
    static constexpr std::string_view SkillPoint = "技能点 ";
    static constexpr std::string_view Diamond = "<sprite=5>";
    static constexpr std::string_view Lv = "等级 ";
    static constexpr std::string_view RuneFragments = "<sprite=6>";
    static constexpr std::string_view Runes = "<sprite=7>";
    static constexpr std::string_view Lock = "<sprite=8>";
    static constexpr std::string_view Critical = "<sprite=9>";
    static constexpr std::string_view AD = "<sprite=10> ";
};

}  // namespace UI::Const
