/*
 * Drives the developer panel through its own fields and buttons and checks what reaches the save
 * slot, the error text, the clipboard and the scene loader. The fixture loads a save first, so
 * each panel test starts from a filled slot with no save pending. A refused text must leave that
 * slot as it was and start no scene load, while an accepted one replaces the slot and reloads the
 * main scene. The frame-time display and the on-screen log console are checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/SceneLoader.h"
#include "StartupTestSupport.h"
#include "SystemModule/SaveManager.h"
#include "Misc/LogUtil.h"
#include "UI/DevConsole.h"
#include "UI/DevInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Clipboard.h"

namespace {

using Core::SceneLoader;
using Data::GameData;
using SystemModule::SaveManager;
using SystemModule::SaveSystem;

// An empty component that exists only to run a routine, since the load in SetUp has to be started
// from some component in the scene.
struct Host : engine::Component {};

// A signed-in player "me" with a loaded save, the developer panel, and a main scene to reload.
class DevInfoTest : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        RegisterMainScene();
        saves = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        SceneLoader::AddTo(*engine::GameObject::Create("SceneLoader"));
        dev = DevInfo::AddTo(*engine::GameObject::Create("DevTool"));
        auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
        auto result = std::make_shared<SaveManager::LoadResult>();
        host->StartRoutine(saves->Load("me", 1.7e9, result));
        // The load finishes over several frames and may leave a save waiting. Both must be over
        // before a test begins, or a late write would change the slot contents that the tests
        // compare before and after a click.
        EXPECT_TRUE(Until([&] { return result->done && saves->PendingSaves() == 0; }));
        EXPECT_TRUE(SaveSystem::ReadSlot(SaveManager::GameDataName));
    }
    // Builds plain save JSON that differs from a default record in its diamonds and in a save time
    // of 1.6e9, which lies before the 1.7e9 the fixture loads with.
    static std::string Json(int diamond) {
        Data::PlayerData record;
        record.Diamond = diamond;
        record.Record.LastSaveTime = 1.6e9;
        return nlohmann::ordered_json(record).dump();
    }

    SaveManager* saves = nullptr;
    DevInfo* dev = nullptr;
};

TEST_F(DevInfoTest, ATextThatIsNoSaveShowsWhyAndWritesNothing) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // An empty text, JSON cut off in the middle, a root of the wrong kind and a field of the wrong
    // type. The second and fourth share one message, because both fail while the text is turned
    // into a record.
    const Case cases[] = {{"", "存档内容不能为空"},
                          {"{\"diamond\": ", "save JSON does not fit the record"},
                          {"[1, 2]", "the root is not an object"},
                          {"{\"diamond\": \"many\"}", "save JSON does not fit the record"}};
    const auto before = SaveSystem::ReadSlot(SaveManager::GameDataName);
    for (const auto& c : cases) {
        dev->SaveField()->SetValue(c.text);
        dev->Button("SaveBtn")->Click();
        EXPECT_NE(dev->ErrorMsg()->Text().find(c.shown), std::string::npos)
            << "for " << c.text << ": " << dev->ErrorMsg()->Text();
        EXPECT_EQ(SaveSystem::ReadSlot(SaveManager::GameDataName), before) << c.text;
        EXPECT_FALSE(SceneLoader::Instance()->isLoading) << c.text;
    }
}

TEST_F(DevInfoTest, AnotherPlayersSaveTextIsImportedUnderTheCurrentKeyAndNotOverwrittenByASaveInFlight) {
    dev->SavePlayerID()->SetValue("someone-else");
    dev->SavePlayerData()->SetValue(Json(4321));
    dev->Button("SaveTestData")->Click();
    // The panel hands the made text over through the clipboard. It can be read with the id it was
    // made for but not with "me", so the import has to read it with the other id and store it anew
    // for the current player.
    const std::string made = engine::ui::Clipboard::GetText();
    ASSERT_GT(made.size(), SaveSystem::iEID);
    EXPECT_EQ(DevInfo::ReadStoredText(made, "me"), std::nullopt) << "made for the other id only";

    dev->TestPlayerID()->SetValue("someone-else");
    dev->TestPlayerData()->SetValue(made);
    // The value 7 marks the running game. Were its waiting save written after the import, the slot
    // would hold 7 instead of 4321.
    GameData::Player().Diamond = 7;
    saves->Save(false);  // the old game's save, waiting for its network time
    ASSERT_EQ(saves->PendingSaves(), 1);
    dev->Button("LoadTestData")->Click();
    // The click itself must drop the waiting save and stop the auto-save, before any further frame
    // runs.
    EXPECT_EQ(saves->PendingSaves(), 0);
    EXPECT_FALSE(saves->IsAutoSaveRunning());
    EXPECT_TRUE(dev->ErrorMsg()->Text().empty()) << dev->ErrorMsg()->Text();

    ASSERT_TRUE(Until([&] { return Arrived() && GameData::LoadData && saves->PendingSaves() == 0; }));
    // Ten more frames give a leftover save the chance to land before the slot is read.
    Frames(10);
    EXPECT_EQ(GameData::PlayerId, "me");
    EXPECT_EQ(GameData::Player().Diamond, 4321);
    const auto stored = SaveSystem::LoadBySlot<Data::PlayerData>(SaveManager::GameDataName, true,
                                                                 &SaveManager::PlayerSaveHook);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Diamond, 4321);

    dev->Button("CopyBtn")->Click();
    EXPECT_EQ(nlohmann::json::parse(engine::ui::Clipboard::GetText()).value("diamond", 0), 4321);
}

TEST_F(DevInfoTest, AStoredTextThatCannotBeDecryptedEndsTheImportWithoutAMessage) {
    dev->TestPlayerID()->SetValue("someone-else");
    dev->TestPlayerData()->SetValue(std::string(80, 'A'));
    const auto before = SaveSystem::ReadSlot(SaveManager::GameDataName);
    dev->Button("LoadTestData")->Click();
    EXPECT_TRUE(dev->ErrorMsg()->Text().empty());
    EXPECT_EQ(SaveSystem::ReadSlot(SaveManager::GameDataName), before);
    EXPECT_FALSE(SceneLoader::Instance()->isLoading);
}

TEST_F(DevInfoTest, TheFrameTimeIsSmoothedOnlyWhileTheToggleIsOn) {
    // Two seconds of equal frames let the smoothed value settle at one frame, 1/60 s, which is
    // shown as 16.7 ms.
    Frames(120);
    EXPECT_NEAR(dev->deltaTime, kFrame, 1e-4);
    EXPECT_EQ(dev->FrameTimeText(), "16.7 ms (60 fps)");
    dev->FPSToggle()->SetValue(false);
    const float kept = dev->deltaTime;
    // Half-second frames would pull a running average far from 16.7 ms, so exact equality shows
    // that the value is frozen.
    for (int i = 0; i < 10; ++i)
        engine::Frame::Step(0.5f);
    EXPECT_EQ(dev->deltaTime, kept);
}

}  // namespace

namespace {

TEST(DevConsoleTest, ShowsTheLastLogLinesOnly) {
    auto* object = engine::GameObject::Create("DevConsole");
    auto* console = object->AddComponent<DevConsole>();
    for (int i = 0; i < 12; ++i)
        LogUtil::Warn("console line " + std::to_string(i));
    // Twelve lines, 0 to 11, are logged and the last eight, 4 to 11, stay. Seven line breaks for
    // eight lines mean that they stand between the lines, with none after the last.
    const std::string text = console->Text();
    EXPECT_EQ(text.find("console line 3\n"), std::string::npos);
    EXPECT_NE(text.find("console line 4"), std::string::npos);
    EXPECT_NE(text.find("console line 11"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
    // There is no fixture here to clean up, so the test clears the scene itself.
    engine::SceneManager::Reset();
}

}  // namespace
