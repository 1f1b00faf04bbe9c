/*
 * Loads the ConfigTable facade from files built in memory and checks what it serves afterwards, or
 * how it refuses. The helpers write the rows of one file with CfgByteWriter; a test puts that file
 * into the minimal set and loads it through LoaderOf. The facade is static state shared by the
 * tests, so a second Load within a test follows a Reset. The remaining tests cover single records,
 * the $value token and loading from a folder.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Cfg/ConfigTable.h"
#include "Cfg/ConfigTableText.h"
#include "Cfg/SerializationException.h"
#include "CfgFixtures.h"
#include "engine/resources/Resources.h"

using namespace Cfg;
using cfgtest::Bytes;
using Players::PlayerAffix;

namespace {

class ConfigTableTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so neither loaded tables nor a remembered
    // failure reach the next test.
    void TearDown() override { ConfigTable::Reset(); }
};

// One goods row with the given id and name; GoodsValue 500.
void PutGoods(CfgByteWriter& w, std::int32_t id, std::string_view name) {
    // The file carries no field tags, so these ten writes must keep the order in which the goods
    // record reads them. One missing or swapped write would shift everything after it.
    w.WriteInt(id);
    w.WriteString(name);
    w.WriteString("desc $value");
    w.WriteInt(2);  // Diamond
    w.WriteInt(100);
    w.WriteInt(1);  // Item
    w.WriteInt(2);  // Diamond
    w.WriteInt(500);
    w.WriteInt(0);
    w.WriteInt(0);
}

// Ids are written as given, without a check for repeats, which lets a test build a file with a
// duplicate key.
Bytes GoodsFile(std::vector<std::pair<std::int32_t, std::string>> rows) {
    CfgByteWriter w;
    w.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const auto& [id, name] : rows)
        PutGoods(w, id, name);
    return std::move(w).TakeBytes();
}

void PutAffixValue(CfgByteWriter& w, PlayerAffix affix, bool common) {
    w.WriteInt(static_cast<std::int32_t>(affix));
    w.WriteFloat(0.5f);
    w.WriteBool(false);
    w.WriteBool(common);
}

// Takes a vector of pairs rather than a map, so the order of the parts and repeated affixes reach
// the file unchanged.
Bytes EquipAffixFile(std::vector<std::pair<Equips::EquipPart, std::vector<PlayerAffix>>> parts) {
    CfgByteWriter w;
    w.WriteSize(static_cast<std::int32_t>(parts.size()));
    for (const auto& [part, list] : parts) {
        w.WriteInt(static_cast<std::int32_t>(part));
        w.WriteSize(static_cast<std::int32_t>(list.size()));
        for (PlayerAffix a : list)
            w.WriteInt(static_cast<std::int32_t>(a));
    }
    return std::move(w).TakeBytes();
}

// Writes a single hero with key 0, which the tests look up as FireKnight. The affixes are pairs in
// a vector, so a caller can choose their order and can also repeat a key.
Bytes HeroFile(std::vector<std::pair<PlayerAffix, float>> affixes) {
    CfgByteWriter w;
    w.WriteSize(1);
    w.WriteInt(0);
    w.WriteString("hero");
    w.WriteInt(0);
    w.WriteInt(100);
    w.WriteSize(static_cast<std::int32_t>(affixes.size()));
    for (const auto& [a, v] : affixes) {
        w.WriteInt(static_cast<std::int32_t>(a));
        w.WriteFloat(v);
    }
    return std::move(w).TakeBytes();
}

}  // namespace

TEST_F(ConfigTableTest, MinimalFilesLoadIntoEmptyTables) {
    ConfigTable::Load(cfgtest::LoaderOf(cfgtest::MinimalFiles()));
    // GlobalBytes fills each field with its position, so the first field reads 1 and the last, a
    // double, reads 41.0.
    EXPECT_EQ(ConfigTable::Global().InitMaxEnergy(), 1);
    EXPECT_EQ(ConfigTable::Global().MaxOfflineTime(), 41.0);
    EXPECT_TRUE(ConfigTable::GoodsTable().empty());
    EXPECT_TRUE(ConfigTable::EquipAffix().empty());
    EXPECT_TRUE(ConfigTable::Heroes().empty());
    // The two lookups differ on an absent key: GetOrDefault gives null, Get throws.
    EXPECT_EQ(ConfigTable::QuestTable().GetOrDefault(1), nullptr);
    EXPECT_THROW(ConfigTable::QuestTable().Get(1), KeyNotFoundException);
}

// Each broken file fails the whole load; nothing is kept and later access fails the same way.
TEST_F(ConfigTableTest, BrokenFilesFailTheWholeLoad) {
    struct Case {
        const char* what;
        const char* file;
        Bytes bytes;
        const char* message;  // nullptr: any message
    };
    // The dropped byte is the whole last field of the only row, so the count and the other nine
    // fields still read well and the failure comes at the very end.
    Bytes truncatedGoods = GoodsFile({{1, "a"}});
    truncatedGoods.pop_back();
    // The five bytes F0 FF FF FF FF are the compact form of -1, used here as a count. In the list
    // case the two bytes before them are one row and part 1, so the negative number lands on the
    // affix count.
    const std::vector<Case> cases = {
        {"global count 0", "tbglobal", cfgtest::GlobalBytes(0), "table mode=one, but size != 1"},
        {"global count 2", "tbglobal", cfgtest::GlobalBytes(2), "table mode=one, but size != 1"},
        {"global short", "tbglobal", Bytes{0x01, 0x05}, nullptr},
        {"empty file", "players_tbartifacts", Bytes{}, nullptr},
        {"truncated row", "shop_tbgoods", truncatedGoods, nullptr},
        {"duplicate key", "shop_tbgoods", GoodsFile({{7, "a"}, {7, "b"}}), "duplicate key 7"},
        {"negative row count", "players_tbartifactsummon", Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0xFF}, nullptr},
        {"negative list count", "equips_tbequipaffix", Bytes{0x01, 0x01, 0xF0, 0xFF, 0xFF, 0xFF, 0xFF},
         nullptr},
        {"duplicate map key", "players_tbheroes",
         HeroFile({{PlayerAffix::AttackSpeed, 1}, {PlayerAffix::AttackSpeed, 2}}), nullptr},
    };
    for (const auto& c : cases) {
        // Starting from the minimal set each time leaves exactly one broken file per case.
        auto files = cfgtest::MinimalFiles();
        files[c.file] = c.bytes;
        try {
            ConfigTable::Load(cfgtest::LoaderOf(files));
            // ADD_FAILURE records the failure but lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << c.what << ": load succeeded";
        } catch (const SerializationException& e) {
            if (c.message) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what;
            }
        }
        EXPECT_FALSE(ConfigTable::IsLoaded()) << c.what;
        // An unloaded facade would load the built resources on first access. The throw shows that
        // a failed load is remembered instead of being replaced by those tables.
        EXPECT_THROW(ConfigTable::Global(), SerializationException) << c.what;
        EXPECT_THROW(ConfigTable::GoodsTable(), SerializationException) << c.what;
        // Clears the remembered failure, so that the next case tests its own file.
        ConfigTable::Reset();
    }
}

TEST_F(ConfigTableTest, MissingFileFailsAndFacadeStaysUnusable) {
    auto files = cfgtest::MinimalFiles();
    files.erase("players_tbartifactsummon");
    // LoaderOf throws a runtime_error for the absent name, and Load must let it out instead of
    // treating the table as empty.
    EXPECT_THROW(ConfigTable::Load(cfgtest::LoaderOf(files)), std::runtime_error);
    EXPECT_THROW(ConfigTable::ArtifactSummon(), std::runtime_error);
    EXPECT_THROW(ConfigTable::Heroes(), std::runtime_error);

    ConfigTable::Reset();
    ConfigTable::Load(cfgtest::LoaderOf(cfgtest::MinimalFiles()));
    EXPECT_TRUE(ConfigTable::IsLoaded());
}

TEST_F(ConfigTableTest, BytesAfterTheLastRecordAreIgnored) {
    auto files = cfgtest::MinimalFiles();
    // One row with Count 0 and Cost 3, then two bytes that belong to no record.
    files["players_tbartifactsummon"] = Bytes{0x01, 0x00, 0x03, 0xAA, 0xBB};
    ConfigTable::Load(cfgtest::LoaderOf(files));
    EXPECT_EQ(ConfigTable::ArtifactSummon().Get(0).Cost, 3);
}

TEST_F(ConfigTableTest, HeroAffixMapKeepsFileOrderAndMayBeEmpty) {
    auto files = cfgtest::MinimalFiles();
    files["players_tbheroes"] = HeroFile({{PlayerAffix::BossTime, 2}, {PlayerAffix::AttackSpeed, 1}});
    ConfigTable::Load(cfgtest::LoaderOf(files));
    const auto& hero = ConfigTable::HeroDic().Get(Players::HeroKey::FireKnight);
    // The dictionary and the list must give out the same record, not two copies, so addresses are
    // compared.
    EXPECT_EQ(&hero, &ConfigTable::Heroes()[0]);
    ASSERT_EQ(hero.Affix.size(), 2u);
    EXPECT_EQ(hero.Affix.Keys()[0], PlayerAffix::BossTime);
    EXPECT_EQ(hero.Affix.Get(PlayerAffix::AttackSpeed), 1.0f);

    ConfigTable::Reset();
    files["players_tbheroes"] = HeroFile({});
    ConfigTable::Load(cfgtest::LoaderOf(files));
    EXPECT_TRUE(ConfigTable::Heroes()[0].Affix.empty());
}

TEST_F(ConfigTableTest, ListCountBeyondTheFileReadsAtMostTheUnreadBytes) {
    // Weapon lists "9 affixes" but only two bytes follow.
    CfgByteReader r(Bytes{0x01, 0x09, 0x01, 0x02});
    // After the part and the count, two bytes are unread. An int takes at least one byte, so the
    // count of 9 is cut to 2 and a huge count cannot drive a huge loop.
    const Equips::EquipAffix rec(r);
    EXPECT_EQ(rec.Affixes.size(), 2u);
}

// Affix values A (common), B, C in file order; the lists follow that order, repetitions count.
TEST_F(ConfigTableTest, InitEquipAffixFollowsAffixValueOrderAndCountsRepetitions) {
    const PlayerAffix A = PlayerAffix::DropMoneyMultiplier, B = PlayerAffix::AttackSpeed,
                      C = PlayerAffix::DamageMultiplier, Unlisted = PlayerAffix::BossHealth;
    CfgByteWriter values;
    values.WriteSize(3);
    PutAffixValue(values, A, true);
    PutAffixValue(values, B, false);
    PutAffixValue(values, C, false);

    auto files = cfgtest::MinimalFiles();
    files["equips_tbequipaffixvalue"] = values.Bytes();
    files["equips_tbequipaffix"] = EquipAffixFile({
        {Equips::EquipPart::Ring, {C, B, B}},
        {Equips::EquipPart::Weapon, {A, Unlisted}},
    });
    ConfigTable::Load(cfgtest::LoaderOf(files));

    const auto& lists = ConfigTable::EquipAffix();
    // The walk goes over the value rows A, B, C. For Ring, A enters once as common, B twice
    // because it is listed twice, and C once, although the file lists C first. For Weapon, A
    // enters once as common and once as listed, while Unlisted has no value row and drops out.
    EXPECT_EQ(lists.Get(Equips::EquipPart::Ring), (std::vector<PlayerAffix>{A, B, B, C}));
    EXPECT_EQ(lists.Get(Equips::EquipPart::Weapon), (std::vector<PlayerAffix>{A, A}));
    EXPECT_EQ(lists.Keys()[0], Equips::EquipPart::Ring);
    // A common affix does not create a list for a part that has no row in the file.
    EXPECT_FALSE(lists.Contains(Equips::EquipPart::Helmet));
    EXPECT_EQ(ConfigTable::EquipAffixValue().Keys().size(), 3u);
}

TEST(ConfigTableText, ReplacesEveryValueToken) {
    Shop::Goods goods;
    goods.GoodsValue = 500;
    // Text without the token and empty text must come back unchanged, and a second token in the
    // same text must be replaced too.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"$value金币", "500金币"},
        {"钻石", "钻石"},
        {"$value与$value", "500与500"},
        {"", ""},
    };
    for (const auto& [name, expected] : cases) {
        goods.Name = name;
        goods.Desc = name;
        EXPECT_EQ(ConfigTableText::GetRealName(goods), expected);
        EXPECT_EQ(ConfigTableText::GetRealDesc(goods), expected);
    }
}

TEST(RecordText, ListsFieldsInFileOrder) {
    CfgByteReader r(Bytes{0x03, 0x0F});
    const Players::ArtifactSummon row(r);
    // The comma after the last field is part of the format.
    EXPECT_EQ(row.ToString(), "{ Count:3,Cost:15,}");
}

TEST_F(ConfigTableTest, FolderLoaderReadsTheTablesOfAChosenFolder) {
    ConfigTable::Load(ConfigTable::FolderLoader(engine::Resources::Root() / "Cfg"));
    EXPECT_FALSE(ConfigTable::GoodsTable().empty());

    ConfigTable::Reset();
    // The missing folder must end in an exception, not in empty tables, whether it is noticed
    // while the loader is made or while it reads.
    EXPECT_THROW(ConfigTable::Load(ConfigTable::FolderLoader("/nonexistent/tolvane")), std::runtime_error);
    EXPECT_FALSE(ConfigTable::IsLoaded());
}
