/*
 * Drives the save manager through loading, saving and auto-saving against local slots and a local
 * services process that stands for the time server and the cloud. Web replies, routines and timers
 * advance when Frame polls the web client and steps the engine, so a test starts an action and
 * then waits with Until or Settle. Signing in gives the player id, whose MD5 names the local slot,
 * and many checks compare that slot's text before and after. The last tests work without a
 * manager: quest progress and soul cost on a plain record, and a saving process killed at its
 * work.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "Cfg/ConfigTable.h"
#include "Data/Default/SkillDefaultData.h"
#include "Data/GameData.h"
#include "Misc/EncryptUtil.h"
#include "SaveTestSupport.h"
#include "Service/SaveService.h"
#include "SystemModule/SaveManager.h"
#include "UI/GlobalUI.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/HttpStoreSdk.h"
#include "engine/ui/UISystem.h"
#include "services/ServicesProcess.h"
#include "support/EngineReset.h"

namespace {

using Data::GameData;
using Data::PlayerData;
using SystemModule::SaveManager;
using SystemModule::SaveSystem;

// The diamond count marks a record, so a test can tell where a loaded save came from; lastSave is
// the start of the offline time.
PlayerData Record(int diamond, double lastSave) {
    PlayerData p;
    p.Diamond = diamond;
    p.Record.LastSaveTime = lastSave;
    return p;
}

std::string UnusedUrl() {
    return "http://127.0.0.1:9";
}  // discard port: nothing answers

class SaveManagerTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        ResetEngine();
        // The limit must lie above the 0.5 s frames of the auto-save tests, so that they count in
        // full.
        engine::Time::SetMaxDeltaTime(1);
        // The process has to run before its address can go into the settings and the store
        // configuration below.
        services_ = std::make_unique<ServicesProcess>(folder_);
        auto settings = Misc::AppSettings::Get();
        settings.timeServiceUrl = settings.storeServerUrl = services_->Url();
        Misc::AppSettings::Set(settings);
        auto sdk = std::make_unique<engine::HttpStoreSdk>();
        engine::StoreSdkConfig config{settings.storeClientId, settings.storeClientToken, services_->Url(),
                                      "CN", folder_ / "sdk"};
        sdk->Init(config);
        // The plain pointer is taken before ownership moves to the engine. It stays valid until
        // TearDown sets the store SDK to null.
        sdk_ = sdk.get();
        engine::SetStoreSdk(std::move(sdk));
        manager_ = engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override {
        // The manager and its routines go first, while the SDK and the process they talk to still
        // exist. The process was started on folder_, so it is stopped before the base fixture is
        // torn down.
        ResetEngine();
        engine::SetStoreSdk(nullptr);
        engine::ui::UISystem::Reset();
        services_.reset();
        SaveTest::TearDown();
    }

    // An empty component that only lends a place to run the Load routine.
    struct Host : engine::Component {};

    void Frame(float dt = 1.f / 30) {
        // Replies are waited for and handed out before the step, so that routines resumed in this
        // frame already see them.
        engine::WebClient::Default().Wait(2);
        engine::WebClient::Default().Poll();
        engine::Frame::Step(dt);
    }
    // Gives up after 3000 frames, which is 100 s of game time at the default step. The assertion
    // returns from this function only: a time-out marks the test as failed, but the caller carries
    // on. The condition is asked once more after the loop, so it has to stay true once met.
    template <class Done>
    void Until(Done done, float dt = 1.f / 30) {
        for (int i = 0; i < 3000 && !done(); ++i)
            Frame(dt);
        ASSERT_TRUE(done());
    }
    void Settle() {
        // A save that was just asked for may not show in either counter yet. The frames let it
        // start; otherwise the condition below could hold at once and nothing would have been
        // waited for.
        for (int i = 0; i < 5; ++i)
            Frame();
        Until([&] { return manager_->PendingSaves() == 0 && engine::WebClient::Default().Pending() == 0; });
    }

    // Returns an empty text when the sign-in fails, so callers that need a player have to check.
    std::string SignIn() {
        std::string openId;
        bool done = false;
        sdk_->SignIn([&](std::optional<engine::StoreUser> user, const std::string&) {
            openId = user ? user->openId : "";
            done = true;
        });
        Until([&] { return done; });
        return openId;
    }
    void PutCloud(const PlayerData& record) {
        bool saved = false;
        // Added before the upload starts, so the event can't be missed, and removed at the end
        // because the handler refers to a local variable.
        const Core::EventSystem::Callback<> onSaved(std::function<void()>([&] { saved = true; }));
        Core::EventSystem::Events::OnCloudSaveSuccess.Add(onSaved);
        SaveSystem::SaveByCloud(SaveSystem::DataToString(record, true));
        Until([&] { return saved; });
        Core::EventSystem::Events::OnCloudSaveSuccess.Remove(onSaved);
    }
    // Waits for done, which is set on failure too; ok and error tell the outcome. The result is
    // shared because the routine fills it in over several frames.
    std::shared_ptr<SaveManager::LoadResult> Load(const std::string& playerId, double serverTime) {
        auto result = std::make_shared<SaveManager::LoadResult>();
        host_->StartRoutine(manager_->Load(playerId, serverTime, result));
        Until([&] { return result->done; });
        return result;
    }
    // Has to match the name the manager gives a player's slot, or the tests would look at a slot
    // that is never used.
    static std::string Slot(const std::string& playerId) {
        return "GD-" + Misc::EncryptUtil::EncryptByMD5(playerId);
    }

    std::unique_ptr<ServicesProcess> services_;
    engine::HttpStoreSdk* sdk_ = nullptr;
    SaveManager* manager_ = nullptr;
    Host* host_ = nullptr;
};

TEST_F(SaveManagerTest, LoadsLocalThenCloudThenANewGame) {
    struct Case {
        const char* what;
        bool local, cloud;
        int diamond;
    };
    // Diamond tells the source: 1 from the slot, 2 from the cloud, 0 for a new game. In the first
    // case both saves exist, so it shows that the local one is preferred.
    const Case cases[] = {
        {"local wins", true, true, 1}, {"cloud", false, true, 2}, {"new game", false, false, 0}};
    for (const auto& c : cases) {
        // Each case signs in again. The last one expects neither a slot nor a cloud save, so it
        // depends on getting an id that the earlier cases didn't use.
        const std::string player = SignIn();
        ASSERT_FALSE(player.empty());
        GameData::PlayerId = player;
        if (c.cloud) PutCloud(Record(2, 500));
        if (c.local) SaveSystem::SaveBySlot(Slot(player), Record(1, 500), true, false);

        auto result = Load(player, 4600);
        ASSERT_TRUE(result->ok) << c.what << ": " << result->error;
        EXPECT_EQ(GameData::Player().Diamond, c.diamond) << c.what;
        EXPECT_EQ(GameData::Record().LastSaveTime, 4600) << c.what;
        if (c.cloud && !c.local) {
            EXPECT_FALSE(SaveSystem::ReadSlot(Slot(player))) << "a cloud load writes no slot";
            // Saved at 500 and loaded at 4600, which makes 4100 seconds.
            EXPECT_EQ(GameData::LoadData->TotalOfflineSecond, 4100);
        }
        if (!c.cloud && !c.local) {
            Settle();
            const auto written =
                SaveSystem::LoadBySlot<PlayerData>(Slot(player), true, &SaveManager::PlayerSaveHook);
            ASSERT_TRUE(written) << "a new game is written once its time reply arrives";
            EXPECT_EQ(written->Record.LastSaveTime, 4600);
        }
    }
}

TEST_F(SaveManagerTest, LoadDataSetCountsTheOfflineSeconds) {
    SaveManager::LoadDataSet(4600, Record(0, 1000));
    // 4600 - 1000 = 3600. The save time then moves up to the load time, so the same span isn't
    // counted again.
    EXPECT_EQ(GameData::LoadData->TotalOfflineSecond, 3600);
    EXPECT_EQ(GameData::Record().LastSaveTime, 4600);
}

TEST_F(SaveManagerTest, ALoadedSaveGetsEveryEntryCodeIndexes) {
    // An older save: one piece of equipment and no skills.
    PlayerData old = Record(3, 500);
    // The one piece it has is at level 7, to show that filling in the missing entries leaves
    // existing ones alone: the other seven parts are added, Weapon at level 1.
    old.EquipDict[Cfg::Equips::EquipPart::Helmet].Part = Cfg::Equips::EquipPart::Helmet;
    old.EquipDict[Cfg::Equips::EquipPart::Helmet].Level = 7;
    const char* sources[] = {"local", "cloud"};
    for (const std::string source : sources) {
        const std::string player = SignIn();
        GameData::PlayerId = player;
        if (source == "local")
            SaveSystem::SaveBySlot(Slot(player), old, true, false);
        else
            PutCloud(old);
        ASSERT_TRUE(Load(player, 4600)->ok) << source;
        const auto& loaded = GameData::Player();
        ASSERT_EQ(loaded.EquipDict.size(), 8u) << source;
        EXPECT_EQ(loaded.EquipDict.at(Cfg::Equips::EquipPart::Helmet).Level, 7) << source;
        EXPECT_EQ(loaded.EquipDict.at(Cfg::Equips::EquipPart::Weapon).Level, 1) << source;
        EXPECT_EQ(loaded.SkillList.size(), Data::Default::SkillDefaultData::SkillList().size()) << source;
        Settle();
    }
}

TEST_F(SaveManagerTest, SaveStoresTheGameClockAndRestartsOneTimer) {
    const std::string player = SignIn();
    ASSERT_TRUE(Load(player, 5000)->ok);
    Settle();
    // The load set the clock to 5000, so 90 seconds of play give 5090. The play time then goes
    // back to 0, and the overlapping second save must not add the 90 again.
    GameData::Record().CurrentPlayTime = 90;
    manager_->Save(false);
    manager_->Save(false);  // overlapping: two time requests, one timer afterwards
    Settle();
    const auto written = SaveSystem::LoadBySlot<PlayerData>(Slot(player), true, &SaveManager::PlayerSaveHook);
    EXPECT_EQ(written->Record.LastSaveTime, 5090);
    EXPECT_EQ(GameData::Record().CurrentPlayTime, 0);
    EXPECT_TRUE(manager_->IsAutoSaveRunning());
    // The load routine has ended by now, so the one routine left is the auto-save timer. A second
    // timer started by the second save would make it two.
    EXPECT_EQ(engine::Routines::Count(), 1);
}

TEST_F(SaveManagerTest, AutoSaveRunsOnGameTime) {
    const std::string player = SignIn();
    ASSERT_TRUE(Load(player, 5000)->ok);
    Settle();
    const auto first = SaveSystem::ReadSlot(Slot(player));
    ASSERT_TRUE(first);

    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 200; ++i)
        Frame(0.5f);  // 100 s of real time, none of game time
    // With the time scale at 0 the timer must stand still. Equal text means that no new save was
    // written in between.
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player)), first);

    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 110; ++i)
        Frame(0.5f);  // 55 s
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player)), first);
    // 55 s of game time were not enough, so the next save has to come from the running timer:
    // nothing here calls Save.
    Until([&] { return SaveSystem::ReadSlot(Slot(player)) != first; }, 0.5f);
    EXPECT_TRUE(manager_->IsAutoSaveRunning());
}

TEST_F(SaveManagerTest, SaveWithoutNetworkTimeWritesNothingAndRetriesAtTheNextTick) {
    const std::string player = SignIn();
    ASSERT_TRUE(Load(player, 5000)->ok);
    Settle();
    const auto first = SaveSystem::ReadSlot(Slot(player));
    auto settings = Misc::AppSettings::Get();
    const std::string timeUrl = settings.timeServiceUrl;
    settings.timeServiceUrl = UnusedUrl();
    Misc::AppSettings::Set(settings);

    // A change that exists in memory only, so that the later save can be recognised by it.
    GameData::Player().Diamond = 77;
    manager_->Save(false);
    Settle();
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player)), first);
    // The failed save must still start the timer again. No further Save is called below, so the
    // change reaches the slot through that timer once the time address works again.
    EXPECT_TRUE(manager_->IsAutoSaveRunning());

    settings.timeServiceUrl = timeUrl;
    Misc::AppSettings::Set(settings);
    Until([&] { return SaveSystem::ReadSlot(Slot(player)) != first; }, 0.5f);
    EXPECT_EQ(SaveSystem::LoadBySlot<PlayerData>(Slot(player), true, &SaveManager::PlayerSaveHook)->Diamond,
              77);
}

TEST_F(SaveManagerTest, UnreadableSlotIsKeptAndNeverWrittenOver) {
    const std::string player = SignIn();
    GameData::PlayerId = player;
    // The text begins with the five digits 10000; these are swapped for 10001 before encrypting.
    // It therefore decrypts properly, but is not taken as a save of this game.
    const std::string other = "10001" + SaveSystem::DataToString(Record(9, 1), false).substr(5);
    const std::string otherVersion = SaveSystem::EncryptData(other);
    SaveSystem::WriteSlot(Slot(player), otherVersion);

    auto result = Load(player, 5000);
    ASSERT_TRUE(result->ok);
    // The load itself succeeds and play can go on, but saving is blocked, so the Save below leaves
    // the slot as it was.
    EXPECT_TRUE(manager_->IsSaveBlocked());
    manager_->Save(false);
    Settle();
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player)), otherVersion);
    // The copy's name ends in the short MD5 of its text, so different unreadable texts get slots
    // of their own.
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player) + ".unreadable-" +
                                   Misc::EncryptUtil::EncryptByMD5_16(otherVersion)),
              otherVersion);

    // A damaged text fails the load with its error and stays as it was.
    const std::string damaged = otherVersion.substr(0, 60) + "#" + otherVersion.substr(61);
    // One character in the middle is replaced by '#', which Base64 doesn't use, at the same
    // length. Unlike the text above, this one makes the load fail.
    SaveSystem::WriteSlot(Slot(player), damaged);
    auto failed = Load(player, 5000);
    EXPECT_FALSE(failed->ok);
    EXPECT_FALSE(failed->error.empty());
    EXPECT_EQ(SaveSystem::ReadSlot(Slot(player)), damaged);
}

TEST_F(SaveManagerTest, LoadFailsWhenTheCloudCannotBeReached) {
    auto settings = Misc::AppSettings::Get();
    engine::StoreSdkConfig config{settings.storeClientId, settings.storeClientToken, UnusedUrl(), "CN",
                                  folder_ / "sdk"};
    // Replaces the configuration from SetUp with an address where nothing answers. The player has
    // no local slot, so the load must ask the cloud. A failed request must not pass for "no save
    // there", since a new game would then be started and written.
    sdk_->Init(config);
    auto result = Load("nobody", 5000);
    EXPECT_FALSE(result->ok);
    EXPECT_FALSE(SaveSystem::ReadSlot(Slot("nobody")));
}

TEST_F(SaveManagerTest, SettingsDefaultWhenEmptyAndRoundTrip) {
    // No settings were stored in this test yet, so these are the defaults.
    const auto defaults = SaveManager::LoadGameSetting();
    EXPECT_EQ(defaults.MusicVolume, 1.f);
    EXPECT_EQ(defaults.SoundEffectVolume, 1.f);
    EXPECT_EQ(defaults.Language, "Chinese");
    EXPECT_FALSE(defaults.IsScientificNotation);
    Data::GameSetting changed;
    changed.IsScientificNotation = true;
    changed.MusicVolume = 0.4f;
    SaveManager::SaveGameSetting(changed);
    EXPECT_TRUE(SaveManager::LoadGameSetting().IsScientificNotation);
    EXPECT_EQ(SaveManager::LoadGameSetting().MusicVolume, 0.4f);
    // The settings slot is plain text: its leading digits can be read without decrypting.
    EXPECT_EQ(SaveSystem::ReadSlot(SaveManager::GameSettingName)->substr(0, 5), "10000");
}

TEST(SaveService, ArtifactQuestsAndSoulCost) {
    PlayerData p;
    // A player without artifacts has spent nothing.
    EXPECT_EQ(Service::SaveService::GetSoulCost(p), BFN(0));
    int owned = 0;
    for (const auto& artifact : Cfg::ConfigTable::ArtifactDict().Values()) {
        if (owned == 4) break;
        // Takes the first four artifacts of the table, each at level 1.
        p.ArtifactData[artifact.Id] = 1;
        ++owned;
    }
    ASSERT_EQ(owned, 4);
    p.QuestData[30192].ID = 30192;
    p.QuestData[30193].ID = 30193;
    p.QuestData[30193].IsComplete = true;
    p.QuestData[30193].Progress = BFN(1);
    // The open quest 30192 is brought up to the four artifacts owned, the completed 30193 keeps
    // its 1, and 30190, which the player doesn't have, is not added.
    Service::SaveService::DataHandle(p);
    EXPECT_EQ(p.QuestData[30192].Progress, BFN(4));
    EXPECT_EQ(p.QuestData[30193].Progress, BFN(1));
    EXPECT_FALSE(p.QuestData.contains(30190));

    // Each summon has its own cost by position, so four artifacts cost the entries 0 to 3 of the
    // summon table together.
    BFN summons;
    for (int count = 0; count < 4; ++count)
        summons += BFN(static_cast<double>(Cfg::ConfigTable::ArtifactSummon().Get(count).Cost));
    EXPECT_EQ(Service::SaveService::GetSoulCost(p), summons);  // all at level 1: no levelling souls
}

using SaveCrashTest = SaveTest;

TEST_F(SaveCrashTest, KilledSaverLeavesTheLastSaveReadable) {
    SaveSystem::SaveBySlot("GD-crash", Record(0, 1), true, false);
    // Closed before the fork, so that parent and child don't share one open store; each opens the
    // folder for itself afterwards.
    engine::Prefs::CloseDefault();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::Prefs::SetDefaultFolder(folder_);
        PlayerData p = Record(0, 1);
        // The loop has no end, so the child never returns into the test framework; the kill below
        // stops it.
        for (int n = 1;; ++n) {
            p.Diamond = n;
            // Ties two parts of a save together: the record with Diamond n holds n under key n %
            // 500, as 620 does under key 120. The last check uses this to notice a save mixed from
            // two writes.
            p.ArtifactData[n % 500] = n;  // a save that grows
            SaveSystem::SaveBySlot("GD-crash", p, true, false);
        }
    }
    engine::Prefs::SetDefaultFolder(folder_);
    // Waits until at least 20 saves were made, so the kill comes while the child is busy saving.
    // The tries are limited, with 4 s of sleep in total, so a child that never saves can't hang
    // the test.
    for (int i = 0; i < 2000; ++i) {
        auto read = SaveSystem::LoadBySlot<PlayerData>("GD-crash", true, &SaveManager::PlayerSaveHook);
        if (read && read->Diamond >= 20) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // Closing drops the store the parent had open while polling, so the final read opens it anew
    // after the writer has gone.
    engine::Prefs::CloseDefault();
    const auto read = SaveSystem::LoadBySlot<PlayerData>("GD-crash", true, &SaveManager::PlayerSaveHook);
    ASSERT_TRUE(read);
    EXPECT_GE(read->Diamond, 20);
    EXPECT_EQ(read->ArtifactData.at(read->Diamond % 500), read->Diamond);
}

}  // namespace
