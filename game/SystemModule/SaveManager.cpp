/*
 * Loads the player's save from the local slot, else from the cloud, else starts a new game, and
 * then keeps it written. Load sets the slot name and GameData::LoadData, which saving depends on.
 * Save first requests the network time; its reply leads to WriteSave, which writes the slot and
 * restarts the automatic countdown. blockedReason_ bars writing while the slot holds a save that
 * could not be read. generation_ makes replies to dropped saves count for nothing.
 */
#include "SystemModule/SaveManager.h"

#include <chrono>
#include <utility>

#include "Api/TimeAPI.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Misc/EncryptUtil.h"
#include "Misc/LogUtil.h"
#include "Service/SaveService.h"
#include "engine/net/WebClient.h"

namespace SystemModule {

using Data::GameData;

std::string SaveManager::PlayerSaveHook(int, const std::string&) {
    return std::string();
}

// Reads and clears in one step: the first call after an unreadable save gives true, the next one
// false.
bool SaveManager::TakeUnreadableNotice() {
    return std::exchange(noticePending_, false);
}

void SaveManager::OnDestroy() {
    if (Instance() == this) autoSave_ = {};
}

void SaveManager::KeepUnreadable(const std::string& stored, const std::string& why) {
    // The name carries a hash of the content, so the same save goes to the same side slot and a
    // different one gets its own.
    const std::string aside = GameDataName + ".unreadable-" + Misc::EncryptUtil::EncryptByMD5_16(stored);
    try {
        // Comparing first avoids writing the same copy again on each load.
        if (SaveSystem::ReadSlot(aside) != stored) SaveSystem::WriteSlot(aside, stored);
    } catch (const std::exception& e) {
        LogUtil::Error(std::string("cannot copy the unreadable save aside: ") + e.what());
    }
    // Set even when the copy failed, because the block is what keeps the original in its slot. The
    // event comes last, so its listeners find the reason and the notice in place.
    blockedReason_ = why;
    noticePending_ = true;
    LogUtil::Error("the save slot holds a save this game cannot read (" + why +
                   "); it is kept, and nothing is saved over it until a readable save is loaded");
    OnSaveUnreadable.Invoke();
}

engine::Routine SaveManager::Load(std::string playerId, double serverTime,
                                  std::shared_ptr<LoadResult> result) {
    if (!result) result = std::make_shared<LoadResult>();
    auto fail = [&](const std::string& error) {
        LogUtil::Error("loading the save failed: " + error);
        result->ok = false;
        result->error = error;
        result->done = true;
    };

    GameData::PlayerId = playerId;
    GameDataName = "GD-" + Misc::EncryptUtil::EncryptByMD5(playerId);
    // A block belongs to the slot it was found in, so it must not carry over to the next player
    // loaded.
    blockedReason_.clear();

    // Locals that live across a wait are declared at the top: they stay out of nested scopes of the
    // coroutine.
    std::optional<Data::PlayerData> record;
    std::optional<std::string> stored;
    std::shared_ptr<CloudRead> cloud;
    std::function<bool()> cloudRead;
    try {
        // The raw text is read before it is parsed: if parsing throws, there is still something to
        // set aside. If this read itself throws, stored is empty and no block is set.
        stored = SaveSystem::ReadSlot(GameDataName);
        record = SaveSystem::LoadBySlot<Data::PlayerData>(GameDataName, true, &PlayerSaveHook);
    } catch (const std::exception& e) {
        if (stored) KeepUnreadable(*stored, e.what());
        fail(e.what());
        co_return;
    }
    // Text without a record does not end the load: the slot is blocked and the cloud is tried
    // next.
    if (!record && stored && !SaveSystem::IsBlank(*stored))
        KeepUnreadable(*stored, "a save of another version");

    if (record) {
        LoadDataSet(serverTime, std::move(*record));
    } else {
        cloud = ReadCloud();
        cloudRead = [cloud] { return cloud->done; };
        co_await engine::WaitUntil(cloudRead);
        // A failed read is not taken for an empty cloud, so no new game is started on it.
        if (!cloud->error.empty()) {
            fail(cloud->error);
            co_return;
        }
        record = std::move(cloud->record);
        if (record) {
            LoadDataSet(serverTime, std::move(*record));
            blockedReason_.clear();  // a readable save: the next save may write the slot
        } else {
            try {
                GameData::LoadData =
                    std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(serverTime));
                // Stamped now, so that time away is counted from the start of the game.
                GameData::Record().LastSaveTime = serverTime;
            } catch (const std::exception& e) {
                fail(std::string("cannot start a new game: ") + e.what());
                co_return;
            }
            if (IsSaveBlocked())
                LogUtil::Warn("new game started without saving over the unreadable save");
            else
                Save(false);
        }
    }
    try {
        Service::SaveService::DataHandle(GameData::Player());
    } catch (const std::exception& e) {
        fail(std::string("cannot fix up the loaded save: ") + e.what());
        co_return;
    }
    result->ok = true;
    result->done = true;
}

void SaveManager::LoadDataSet(double serverTime, Data::PlayerData record) {
    // A save from an older build may lack entries that code indexes.
    Data::DataUtil::FillMissing(record);
    auto data = std::make_unique<Api::Model::LoadDataVO>();
    // Worked out before the stamp is replaced: a last save at 1000 and a server time of 4600 give
    // 3600 seconds away, and LastSaveTime then becomes 4600.
    data->TotalOfflineSecond = serverTime - record.Record.LastSaveTime;
    data->Player = std::move(record);
    data->Player.Record.LastSaveTime = serverTime;
    GameData::LoadData = std::move(data);
}

engine::Routine SaveManager::LoadCloud(double serverTime, std::shared_ptr<LoadResult> result) {
    if (!result) result = std::make_shared<LoadResult>();
    auto cloud = ReadCloud();
    std::function<bool()> cloudRead = [cloud] { return cloud->done; };
    co_await engine::WaitUntil(cloudRead);
    if (!cloud->error.empty()) {
        LogUtil::Error("loading the cloud save failed: " + cloud->error);
        result->error = cloud->error;
        result->done = true;
        co_return;
    }
    // ok with found false means that the cloud answered but holds no save; the loaded game then
    // stays as it is.
    result->found = cloud->record.has_value();
    if (cloud->record) {
        LoadDataSet(serverTime, std::move(*cloud->record));
        blockedReason_.clear();
    }
    result->ok = true;
    result->done = true;
}

std::shared_ptr<SaveManager::CloudRead> SaveManager::ReadCloud() {
    // Shared with the callback, which may come after the waiting routine was stopped.
    auto cloud = std::make_shared<CloudRead>();
    SaveSystem::LoadByCloud<Data::PlayerData>(
        &PlayerSaveHook, [cloud](std::optional<Data::PlayerData> record, const std::string& error) {
            cloud->record = std::move(record);
            cloud->error = error;
            // Set last, because the waiting routines poll it and then read the other two fields.
            cloud->done = true;
        });
    return cloud;
}

bool SaveManager::IsAutoSaveRunning() const {
    // The handle may outlive its routine, so being set is not proof enough.
    return autoSave_ && engine::Routines::IsRunning(autoSave_);
}

void SaveManager::RestartAutoSave() {
    // Stopping the old countdown first keeps a single one running. A disabled manager gets none.
    if (autoSave_) StopRoutine(autoSave_);
    autoSave_ = {};
    if (IsActiveAndEnabled()) autoSave_ = StartRoutine(DoAutoSave());
}

void SaveManager::Save(bool withCloud) {
    // The countdown rests while a save is under way; WriteSave or onFailure starts it again.
    if (autoSave_) StopRoutine(autoSave_);
    autoSave_ = {};
    if (!GameData::LoadData) {
        LogUtil::Warn("save skipped: no game is loaded");
        return;
    }
    // Counts requests without a reply, which SaveAndWait watches. Each reply lowers it once: a
    // reply without a valid time leaves through onFailure, before the decrement below.
    ++pendingSaves_;
    auto self = engine::Ref<SaveManager>(this);
    const int generation = generation_;
    auto onFailure = [self, generation](const std::string& why) {
        if (!self || self->generation_ != generation) return;
        --self->pendingSaves_;
        LogUtil::Warn("save not written: the network time request failed (" + why +
                      "); trying again at the next automatic save");
        self->RestartAutoSave();
    };
    Api::TimeAPI::GetNowUnixTime().Send(
        [self, withCloud, onFailure, generation](const nlohmann::ordered_json& reply) {
            // DropPendingSaves has set the count to 0, so a late reply that still lowered it would
            // leave -1.
            if (!self || self->generation_ != generation) return;
            if (!Api::TimeAPI::ReadUnixSeconds(reply)) return onFailure("the reply holds no positive time");
            --self->pendingSaves_;
            self->WriteSave(withCloud);
        },
        [onFailure](const std::string&) { onFailure("no reply"); }, nullptr);
}

void SaveManager::WriteSave(bool withCloud) {
    // Checked again, since the loaded game may have changed between the request and its reply.
    if (!GameData::LoadData) return;
    if (IsSaveBlocked()) {
        LogUtil::Warn("save not written over the unreadable save: " + blockedReason_);
    } else {
        auto& record = GameData::Record();
        const double before = record.LastSaveTime;
        // The stamp has to be in the record before it is written, as it is part of the save.
        record.LastSaveTime = GameData::NowTime();
        try {
            SaveSystem::SaveBySlot(GameDataName, GameData::Player(), true, withCloud);
            // Play time is cleared only once the write has succeeded, and written_ is how
            // SaveAndWait learns of it.
            record.CurrentPlayTime = 0;
            ++written_;
        } catch (const std::exception& e) {
            record.LastSaveTime = before;  // the clock stays where it was; the next save tries again
            LogUtil::Error(std::string("save not written: ") + e.what());
        }
    }
    RestartAutoSave();
}

// Runs a single countdown; the next one is started at the end of the save.
engine::Routine SaveManager::DoAutoSave() {
    co_await engine::WaitSeconds(autoSaveInterval);
    // This routine is ending: Save must not stop it from inside.
    autoSave_ = {};
    Save(false);
}

void SaveManager::RestoreSaveTime() {
    // Clears the play time without writing anything; the automatic save then waits its full
    // interval again.
    if (GameData::LoadData) GameData::Record().CurrentPlayTime = 0;
    RestartAutoSave();
}

bool SaveManager::SaveAndWait(double timeoutSeconds) {
    if (!GameData::LoadData) return false;
    const int before = written_;
    const int generation = generation_;
    Save(false);
    auto& client = engine::WebClient::Default();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // Blocks the caller, so the loop itself drives the web client that delivers the replies. It
    // ends when no request is open, when the saves are dropped, or at the deadline, which a change
    // of the system time does not move.
    while (pendingSaves_ > 0 && generation == generation_ && std::chrono::steady_clock::now() < deadline) {
        client.Wait(10);
        client.Poll();
    }
    if (written_ == before) LogUtil::Warn("the save on leaving the game was not written");
    // Judged by writes and not by replies: a blocked or failed write gives false even if the time
    // request succeeded.
    return written_ > before;
}

// Does not cancel requests already sent: the raised generation makes their callbacks return early
// and ends a waiting SaveAndWait. The automatic save stays off until a save or a restart sets it
// going.
void SaveManager::DropPendingSaves() {
    if (autoSave_) StopRoutine(autoSave_);
    autoSave_ = {};
    ++generation_;
    pendingSaves_ = 0;
}

// Gives usable settings in every case: a missing or unreadable slot yields the defaults, and only
// the unreadable one is logged.
Data::GameSetting SaveManager::LoadGameSetting() {
    try {
        auto setting = SaveSystem::LoadBySlot<Data::GameSetting>(
            GameSettingName, false, [](int, const std::string& rest) { return rest; });
        if (setting) return *setting;
    } catch (const std::exception& e) {
        LogUtil::Warn(std::string("settings unreadable, using the defaults: ") + e.what());
    }
    return Data::GameSetting{};
}

// Unlike loading, this catches nothing: an exception from the write reaches the caller.
void SaveManager::SaveGameSetting(const Data::GameSetting& setting) {
    SaveSystem::SaveBySlot(GameSettingName, setting, false, false);
}

}  // namespace SystemModule
