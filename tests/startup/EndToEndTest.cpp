/*
 * Runs the built game headless as a separate process against local services and checks the result
 * from outside, through its exit code, its log and the save it leaves on disk. Both runs share one
 * data folder, so the second finds the session and save of the first. Between runs the test
 * process opens the same store itself and decrypts the save with the game's own classes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "Data/GameData.h"
#include "Data/PlayerData.h"
#include "GameProcess.h"
#include "Misc/AppSettings.h"
#include "Misc/EncryptUtil.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/SaveSystem.h"
#include "engine/prefs/Prefs.h"
#include "services/ServicesProcess.h"

namespace {

using SystemModule::SaveManager;
using SystemModule::SaveSystem;

// The login button and the sign-in sheet's confirm button, in logical pixels.
constexpr const char* kLoginClick = "540,1396";
constexpr const char* kConfirmClick = "770,1768";

class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        // Anything left under the same name is removed first, so the first run starts with no
        // session.
        folder = std::filesystem::temp_directory_path() / ("tolvane-e2e-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        services = std::make_unique<ServicesProcess>(folder);
        const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        // The services must be up before this step, because their address is written into the
        // settings the game will read.
        WriteSettings(exeDir / ".." / "assets" / "data" / "settings.json", services->Url(), folder / "settings.json");
    }
    void TearDown() override {
        // The services work in this folder, so they are stopped before it is deleted. The resets
        // clear the static state that ReadSave filled in this process.
        services.reset();
        engine::Prefs::CloseDefault();
        Misc::AppSettings::Reset();
        Data::GameData::Reset();
        SaveSystem::Reset();
        std::filesystem::remove_all(folder);
    }
    // Each click is a number, a colon and a point, such as "45:540,1396", and becomes its own
    // --click option. The run is bounded twice, by 240 frames and by 30 seconds of real time.
    GameRun Play(std::vector<std::string> clicks) {
        std::vector<std::string> args = {"--headless", "--settings", (folder / "settings.json").string(),
                                         "--frames", "240"};
        for (auto& c : clicks) {
            args.push_back("--click");
            args.push_back(c);
        }
        return RunGame(args, {"XDG_DATA_HOME=" + (folder / "data").string(), "SDL_AUDIODRIVER=dummy"},
                       folder / "game.log", 30);
    }
    // The player's save as the game wrote it, read back with the game's own key.
    std::optional<Data::PlayerData> ReadSave() {
        std::ifstream in(folder / "data" / "tolvane" / "store-session.json");
        // Parsing without exceptions turns a missing or broken session file into a value that is
        // no object, so the caller gets nullopt instead of a throw.
        const auto session = nlohmann::json::parse(in, nullptr, false);
        if (!session.is_object()) return std::nullopt;
        // Closing the store and resetting the save system makes the second call read from disk
        // what the second run wrote, not what this process still holds from the first.
        engine::Prefs::CloseDefault();
        engine::Prefs::SetDefaultFolder(folder / "data" / "tolvane");
        Data::GameData::PlayerId = session.value("openId", "");
        SaveSystem::Reset();
        return SaveSystem::LoadBySlot<Data::PlayerData>("GD-" + Misc::EncryptUtil::EncryptByMD5(Data::GameData::PlayerId),
                                                        true, &SaveManager::PlayerSaveHook);
    }

    std::filesystem::path folder;
    std::unique_ptr<ServicesProcess> services;
};

TEST_F(EndToEndTest, APressSignsInThroughTheSheetIntoTheMainSceneAndTheNextRunContinuesTheSave) {
    const auto first = Play({std::string("45:") + kLoginClick, std::string("100:") + kConfirmClick});
    ASSERT_FALSE(first.timedOut);
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene MainScene is up"), std::string::npos) << first.output;
    const auto saved = ReadSave();
    ASSERT_TRUE(saved) << first.output;
    // 1.7e9 Unix seconds lie in November 2023, so a save time left at zero fails here.
    EXPECT_GT(saved->Record.LastSaveTime, 1.7e9);
    EXPECT_GT(saved->Record.PlayTime, 0);

    // Signed in already: the one press goes straight in, and the game goes on from the same save.
    const auto second = Play({std::string("45:") + kLoginClick});
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("scene MainScene is up"), std::string::npos) << second.output;
    const auto again = ReadSave();
    ASSERT_TRUE(again);
    EXPECT_GT(again->Record.PlayTime, saved->Record.PlayTime);
    EXPECT_GE(again->Record.LastSaveTime, saved->Record.LastSaveTime);
}

}  // namespace
