/*
 * Puts the static state behind saving into a known condition before each test and clears it
 * afterwards. Settings, game data, preferences and events outlive a test object, so leftovers
 * would reach the next test in the same process.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/EventSystem/Events.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "SystemModule/SaveSystem.h"
#include "engine/prefs/Prefs.h"

// Each save test gets its own preference store in a temp folder, a known save key and a player id.
class SaveTest : public ::testing::Test {
protected:
    static constexpr const char* FixtureKey = "FixtureKeyFixtureKey123";

    void SetUp() override {
        // Process id, suite and test name keep tests running at the same time apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("tolvane-save-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Prefs::SetDefaultFolder(folder_);
        // Changes one field of a copy, so the other settings keep their values.
        Misc::AppSettings settings = Misc::AppSettings::Get();
        settings.gameDataKey = FixtureKey;
        Misc::AppSettings::Set(settings);
        Data::GameData::Reset();
        // Set after Reset, which could otherwise undo it.
        Data::GameData::PlayerId = "fixture-player";
        SystemModule::SaveSystem::Reset();
        Core::EventSystem::Events::Reset();
    }
    void TearDown() override {
        // The store is closed before its folder is deleted.
        engine::Prefs::CloseDefault();
        Misc::AppSettings::Reset();
        Data::GameData::Reset();
        SystemModule::SaveSystem::Reset();
        std::filesystem::remove_all(folder_);
    }
    static std::string ReadData(const std::string& name) {
        std::ifstream in(std::string(TOLVANE_TEST_DATA_DIR) + "/" + name);
        // A file that cannot be opened gives an empty string, not an error.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};
