// cfgtool refuses a bad table source with the file, row and field, and then writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path CfgTool() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "cfgtool";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class CfgToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        _dir = fs::temp_directory_path() /
               ("tolvane_cfgtool_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "src");
        fs::copy(fs::path(TOLVANE_SOURCE_DIR) / "assets/tables", _dir / "src");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the tool on the sources; returns its exit code and leaves stderr in _errors.
    int Run() {
        const std::string cmd = CfgTool().string() + " " + (_dir / "src").string() + " " +
                                (_dir / "out").string() + " 2> " + (_dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        _errors = ReadAll(_dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Edit(const std::string& table, const std::string& from, const std::string& to) {
        const fs::path p = _dir / "src" / (table + ".json");
        std::string text = ReadAll(p);
        Replace(text, from, to);
        std::ofstream(p) << text;
    }

    fs::path _dir;
    std::string _errors;
};

}  // namespace

TEST_F(CfgToolTest, WritesTheNineFilesFromGoodSources) {
    ASSERT_EQ(Run(), 0) << _errors;
    for (const char* f :
         {"tbglobal", "shop_tbgoods", "quests_tbquest", "equips_tbequipaffixvalue", "equips_tbequipaffix",
          "equips_tbequipquality", "players_tbheroes", "players_tbartifacts", "players_tbartifactsummon"})
        EXPECT_TRUE(fs::is_regular_file(_dir / "out" / f)) << f;
}

TEST_F(CfgToolTest, RejectsBadSourcesNamingFileRowAndField) {
    struct Case {
        const char* table;
        const char* from;
        const char* to;
        const char* expected;
    };
    const Case cases[] = {
        {"shop_tbgoods", "\"GoodsContent\": \"Diamond\"", "\"GoodsContent\": \"Gems\"",
         "shop_tbgoods.json: row 2: field GoodsContent: unknown GoodsContent name \"Gems\""},
        {"players_tbheroes", "\"Price\": 300, ", "",
         "players_tbheroes.json: row 2: field Price: missing field"},
        {"players_tbartifacts", "{\"Id\": 2,", "{\"Id\": 1,",
         "players_tbartifacts.json: row 2: field Id: duplicate key 1"},
        {"tbglobal", "\"BossTime\": 30.0,", "", "tbglobal.json: field BossTime: missing field"},
        {"equips_tbequipaffix", "\"MaxEnergy\", \"BossTime\"", "\"MaxEnergy\", \"Boss\"",
         "equips_tbequipaffix.json: row 2: field Affixes: unknown PlayerAffix name \"Boss\""},
        {"players_tbheroes", "{\"AttackSpeed\": 0.02,", "{\"AttackSpeed\": 0.02, \"AttackSpeed\": 0.03,",
         "players_tbheroes.json: member \"AttackSpeed\" appears twice"},
        {"players_tbartifactsummon", "\"Cost\": 3}", "\"Cost\": 3.5}",
         "players_tbartifactsummon.json: row 1: field Cost: expected an integer"},
        {"quests_tbquest", "\"Id\": 101, ", "\"Id\": 101, \"Reward\": 1, ",
         "quests_tbquest.json: row 1: field Reward: no such field"},
    };
    for (const auto& c : cases) {
        SetUp();
        Edit(c.table, c.from, c.to);
        EXPECT_EQ(Run(), 1) << c.expected;
        EXPECT_NE(_errors.find(c.expected), std::string::npos) << _errors;
        EXPECT_FALSE(fs::exists(_dir / "out")) << c.expected;
    }
}
