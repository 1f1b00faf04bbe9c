// Every input that ever made a fuzz target fail (tests/fuzz/regressions/<target>/), run again by its target.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/targets/FuzzTarget.h"

namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryKeptInputRunsCleanThroughItsTarget) {
    const fs::path root = fs::path(TOLVANE_SOURCE_DIR) / "tests/fuzz/regressions";
    // Without a registered target the loop below would have nothing to run.
    ASSERT_FALSE(fuzz::Targets().empty());
    int replayed = 0;
    for (const auto& target : fuzz::Targets()) {
        const fs::path folder = root / target.name;
        // A target that has no kept inputs needs no folder.
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being read as a
            // function declaration.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            SCOPED_TRACE(entry.path().string());
            target.run(bytes);
            ++replayed;
        }
    }
    // A wrong source path would skip every folder and otherwise pass unnoticed.
    EXPECT_GT(replayed, 0);
}

// The replay looks up folders by target name, so after a target is renamed its old folder would
// silently no longer be run; this test catches that.
TEST(FuzzRegressions, EachKeptFolderNamesATarget) {
    const fs::path root = fs::path(TOLVANE_SOURCE_DIR) / "tests/fuzz/regressions";
    for (const auto& entry : fs::directory_iterator(root)) {
        bool known = false;
        for (const auto& target : fuzz::Targets())
            known = known || entry.path().filename() == target.name;
        EXPECT_TRUE(known) << entry.path();
    }
}

}  // namespace
