/*
 * Checks how member names become JSON keys, how keys are looked up again, and how maps keyed by an
 * enum are written and read. Names go through one camel-case rule, and lookup prefers an exact
 * match before it ignores case. Enum keys are stored as their decimal numbers, so renaming an
 * enumerator leaves stored data readable, while renumbering it does not.
 */
#include <gtest/gtest.h>

#include <map>

#include "Misc/DictionaryWithEnumKeyConverter.h"
#include "Misc/JsonNaming.h"

namespace {

TEST(JsonNaming, CamelCaseRuleTable) {
    struct Case {
        const char* name;
        const char* expected;
    };
    // A leading run of capitals is lowered, but its last capital stays if a lower-case letter
    // follows, because it begins the next word: URLValue gives urlValue, while ID and ID2 are
    // lowered whole. Names that don't start with a capital stay as they are.
    const Case cases[] = {
        {"IsScientificNotation", "isScientificNotation"},
        {"ID", "id"},
        {"IDCard", "idCard"},
        {"URLValue", "urlValue"},
        {"A", "a"},
        {"Money", "money"},
        {"DoubleMoney", "doubleMoney"},
        {"CriticalChance", "criticalChance"},
        {"ID2", "id2"},
        {"lvUpExp", "lvUpExp"},
        {"c", "c"},
        {"", ""},
        {"_Hidden", "_Hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Misc::JsonNaming::ToCamelCase(c.name), c.expected) << c.name;
}

TEST(JsonNaming, FindMatchesWithoutRegardToCase) {
    // LEVEL stands before level and the ordered type keeps it there, so a plain first match
    // without regard to case would return 2.
    auto json = nlohmann::ordered_json::parse(R"({"money":1,"LEVEL":2,"level":3})");
    ASSERT_NE(Misc::JsonNaming::Find(json, "Money"), nullptr);
    EXPECT_EQ(*Misc::JsonNaming::Find(json, "Money"), 1);
    EXPECT_EQ(*Misc::JsonNaming::Find(json, "level"), 3);  // the exact match wins
    EXPECT_EQ(Misc::JsonNaming::Find(json, "soul"), nullptr);
}

enum class Part { Weapon = 1, Helmet = 2, Ring = 8 };

TEST(DictionaryWithEnumKeyConverter, WritesEnumNumbersAsKeys) {
    std::map<Part, int> runes{{Part::Weapon, 3}, {Part::Ring, 0}};
    EXPECT_EQ(Misc::DictionaryWithEnumKeyConverter::Write(runes).dump(), R"({"1":3,"8":0})");
    // An absent map is written as null, which keeps it apart from an empty one.
    const std::map<Part, int>* absent = nullptr;
    EXPECT_TRUE(Misc::DictionaryWithEnumKeyConverter::Write(absent).is_null());
    static_assert(Misc::DictionaryWithEnumKeyConverter::CanConvert<std::map<Part, int>>);
    static_assert(!Misc::DictionaryWithEnumKeyConverter::CanConvert<std::map<int, int>>);
}

TEST(DictionaryWithEnumKeyConverter, ReadsDecimalKeysBack) {
    // The Helmet entry is there to show that Read replaces the map's content and doesn't merge
    // into it; null empties the map.
    std::map<Part, int> runes{{Part::Helmet, 9}};
    Misc::DictionaryWithEnumKeyConverter::Read(nlohmann::json::parse(R"({"1":3,"8":5})"), runes);
    EXPECT_EQ(runes, (std::map<Part, int>{{Part::Weapon, 3}, {Part::Ring, 5}}));
    Misc::DictionaryWithEnumKeyConverter::Read(nlohmann::json(nullptr), runes);
    EXPECT_TRUE(runes.empty());
    EXPECT_THROW(
        Misc::DictionaryWithEnumKeyConverter::Read(nlohmann::json::parse(R"({"Weapon x":1})"), runes),
        std::invalid_argument);
    EXPECT_THROW(Misc::DictionaryWithEnumKeyConverter::ReadJson(), std::logic_error);
}

}  // namespace
