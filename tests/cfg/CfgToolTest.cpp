// cfgtool refuses a bad table source with the file, row and field, and then writes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The tool is looked up beside the running test binary, so the build has to put both executables
// in one directory.
fs::path CfgTool() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "cfgtool";
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CfgToolTest : public ::testing::Test {
protected:
    // The process id and test name keep parallel runs apart, and remove_all clears what an earlier
    // process with the same id may have left. Only "src" is created here: "out" must not exist
    // before the tool runs, because the tests take its absence as proof that nothing was written.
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
        // std::system returns a wait status, so the exit code has to be unpacked. A run that did
        // not exit normally gives -1, which matches neither the 0 nor the 1 the tests expect.
        const int status = std::system(cmd.c_str());
        _errors = ReadAll(_dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// Each case breaks one shipped source structurally, so retuning the values keeps the cases valid.
TEST_F(CfgToolTest, RejectsBadSourcesNamingFileRowAndField) {
    struct Case {
        const char* table;
        void (*edit)(Json&);
        const char* expected;
    };
    // Json arrays count from 0 but the messages count rows from 1, so an edit of t[1] is reported
    // as row 2. Each expected text needs to be only a part of stderr.
    const Case cases[] = {
        {"shop_tbgoods", [](Json& t) { t[1]["GoodsContent"] = "Gems"; },
         "shop_tbgoods.json: row 2: field GoodsContent: unknown GoodsContent name \"Gems\""},
        {"players_tbheroes", [](Json& t) { t[1].erase("Price"); },
         "players_tbheroes.json: row 2: field Price: missing field"},
        {"players_tbartifacts", [](Json& t) { t[1]["Id"] = t[0]["Id"]; },
         "players_tbartifacts.json: row 2: field Id: duplicate key 1"},
        {"tbglobal", [](Json& t) { t.erase("BossTime"); }, "tbglobal.json: field BossTime: missing field"},
        {"equips_tbequipaffix", [](Json& t) { t[1]["Affixes"].push_back("Boss"); },
         "equips_tbequipaffix.json: row 2: field Affixes: unknown PlayerAffix name \"Boss\""},
        {"players_tbartifactsummon", [](Json& t) { t[0]["Cost"] = 3.5; },
         "players_tbartifactsummon.json: row 1: field Cost: expected an integer"},
        {"quests_tbquest", [](Json& t) { t[0]["Reward"] = 1; },
         "quests_tbquest.json: row 1: field Reward: no such field"},
        {"equips_tbequipquality", [](Json& t) { t[0]["Probability"] = "high"; },
         "equips_tbequipquality.json: row 1: field Probability: expected a number"},
        // A loop count the new game runs through must stay small.
        {"tbglobal", [](Json& t) { t["PendingEnhanceCount"] = 2147483647; },
         "tbglobal.json: tbglobal: PendingEnhanceCount is 2147483647, outside 1..100"},
        {"tbglobal", [](Json& t) { t["BossAreaInterval"] = 0; }, "BossAreaInterval is 0, outside"},
    };
    for (const auto& c : cases) {
        // Every case starts from a fresh copy of the sources. Without this the file broken by one
        // case would still be broken in the next, and "out" could be left over.
        TearDown();
        SetUp();
        const fs::path p = _dir / "src" / (std::string(c.table) + ".json");
        // The last argument lets the parser skip comments in the sources, and the one before it
        // makes bad syntax throw.
        Json table = Json::parse(ReadAll(p), nullptr, true, true);
        c.edit(table);
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before Run() starts the tool.
        std::ofstream(p) << table.dump(1);
        EXPECT_EQ(Run(), 1) << c.expected;
        EXPECT_NE(_errors.find(c.expected), std::string::npos) << _errors;
        EXPECT_FALSE(fs::exists(_dir / "out")) << c.expected;
    }
}

// nlohmann would keep one of two equal members silently.
TEST_F(CfgToolTest, RejectsAMemberGivenTwice) {
    const fs::path p = _dir / "src" / "tbglobal.json";
    std::string text = ReadAll(p);
    // The second member is put in as text, right after the opening brace, because a parsed Json
    // object could not hold the same name twice.
    text.insert(text.find('{') + 1, "\"BossTime\": 1.0,");
    std::ofstream(p) << text;
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(_errors.find("tbglobal.json: member \"BossTime\" appears twice"), std::string::npos) << _errors;
}
