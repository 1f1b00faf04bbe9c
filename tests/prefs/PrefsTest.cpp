/*
 * Checks the key and text store kept in a file: basic access, unusual bytes, reopening, the
 * default location and survival of a killed writer. Each test works in a temporary folder of its
 * own, which the fixture empties beforehand and removes afterwards. The last test runs a second
 * process that rewrites one key without pause, kills it, and expects the file to hold one complete
 * value.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("tolvane-prefs-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The default store may have its file inside dir_, so it is closed before the folder goes.
        engine::Prefs::CloseDefault();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(PrefsTest, GetSetDeleteAndDeleteAll) {
    engine::Prefs prefs(dir_ / "p.sqlite");
    // A missing key gives an empty optional, which is distinct from a stored empty text.
    EXPECT_FALSE(prefs.GetString("GameSetting"));
    prefs.SetString("GameSetting", "10000abc");
    prefs.SetString("GD-1", "");
    EXPECT_EQ(prefs.GetString("GameSetting"), "10000abc");
    EXPECT_EQ(prefs.GetString("GD-1"), "");  // an empty text is still a text
    prefs.SetString("GameSetting", "second");
    EXPECT_EQ(prefs.GetString("GameSetting"), "second");
    prefs.DeleteKey("GameSetting");
    EXPECT_FALSE(prefs.GetString("GameSetting"));
    prefs.DeleteKey("absent");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.GetString("GD-1"));
}

TEST_F(PrefsTest, KeysAndValuesAreData) {
    engine::Prefs prefs(dir_ / "p.sqlite");
    const std::string nasty = "x'); DROP TABLE prefs; --";
    // The explicit length carries the text past its zero byte. Eight bytes are a, zero, b and five
    // of the six bytes of the two characters, so the value also ends in the middle of a character.
    const std::string binary("a\0b玩家", 8);
    prefs.SetString(nasty, binary);
    EXPECT_EQ(prefs.GetString(nasty), binary);
    prefs.SetString("other", "1");
    EXPECT_EQ(prefs.GetString("other"), "1");
}

TEST_F(PrefsTest, FlushedWritesSurviveReopening) {
    {
        engine::Prefs prefs(dir_ / "p.sqlite");
        prefs.SetString("k", "v");
        prefs.Flush();
    }
    engine::Prefs again(dir_ / "p.sqlite");
    EXPECT_EQ(again.GetString("k"), "v");
}

TEST_F(PrefsTest, DefaultStoreLivesInTheUserDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold the old value after setenv.
    const std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    EXPECT_EQ(engine::UserDataFolder(), dir_ / "tolvane");
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    // Nothing here creates the "game" folder, so the store has to make it when it opens.
    engine::Prefs::SetDefaultFolder(dir_ / "game");
    engine::Prefs::Default().SetString("k", "v");
    EXPECT_EQ(engine::Prefs::Default().File(), dir_ / "game" / engine::Prefs::FileName);
    EXPECT_TRUE(fs::exists(dir_ / "game" / engine::Prefs::FileName));
}

// Number, length and letter all follow from n: Payload(5) is "5:" and 200005 times 'f'. A mix of
// two writes would not match either one.
std::string Payload(int n) {
    return std::to_string(n) + ":" + std::string(200000 + n % 977, 'a' + n % 26);
}

// Rebuilds the payload from the number before the colon and compares the whole text.
bool IsWholePayload(const std::string& value) {
    const auto colon = value.find(':');
    if (colon == std::string::npos) return false;
    return value == Payload(std::stoi(value.substr(0, colon)));
}

TEST_F(PrefsTest, KilledWriterLeavesTheLastCommittedValue) {
    // The temporary closes the store before the fork, as an open SQLite connection must not be
    // carried into a child process. It also gives the reader a number to parse from the start.
    const fs::path file = dir_ / "p.sqlite";
    { engine::Prefs(file).SetString("GD-x", Payload(0)); }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Prefs prefs(file);
        // The child never leaves this loop, so it cannot go on to run the rest of the test
        // program; only the signal ends it.
        for (int n = 1;; ++n) {
            prefs.SetString("GD-x", Payload(n));
            prefs.Flush();
        }
    }
    {
        engine::Prefs reader(file);
        // Let the writer get well into its loop, then kill it wherever it is.
        for (int tries = 0; tries < 2000; ++tries) {
            auto value = reader.GetString("GD-x");
            if (value && std::stoi(value->substr(0, value->find(':'))) >= 5) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1500));
    }
    ::kill(child, SIGKILL);
    // Waiting makes sure the child is gone before the file is opened again, and the status shows
    // that the signal ended it, not an error of its own.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::Prefs after(file);
    const auto value = after.GetString("GD-x");
    ASSERT_TRUE(value);
    EXPECT_TRUE(IsWholePayload(*value));
    // The reader saw 5 or later as committed, so going back to an earlier number would mean a lost
    // write.
    EXPECT_GE(std::stoi(value->substr(0, value->find(':'))), 5);
    // The store must also accept new writes after the kill.
    after.SetString("GD-x", "next");
    EXPECT_EQ(after.GetString("GD-x"), "next");
}

}  // namespace
