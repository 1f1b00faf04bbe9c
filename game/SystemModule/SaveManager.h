#pragma once

#include <memory>
#include <string>

#include "Core/Base/PersistentSingleton.h"
#include "Core/EventSystem/GameEvent.h"
#include "Data/GameSetting.h"
#include "Data/PlayerData.h"
#include "SystemModule/SaveSystem.h"
#include "engine/routine/Routine.h"

namespace SystemModule {

// When the player save is read and written: at start the local slot, else the cloud object, else a new game
// written at once; afterwards whenever a service asks and every autoSaveInterval seconds of game time,
// always after fetching the network time.
//
// A slot holding text this game cannot read is never written over: the text is copied aside, the reason
// logged, and saves stay off (IsSaveBlocked) until the player has a readable save again.
class SaveManager : public Core::Base::PersistentSingleton<SaveManager> {
public:
    float autoSaveInterval = 60;
    static inline std::string GameDataName;
    static constexpr const char* GameSettingName = "GameSetting";
    // Told once, as soon as the shared popups exist, when the save could not be read.
    static constexpr const char* UnreadableSaveMessage = "存档无法读取，原存档已保留，本次游戏进度不会保存。";
    // Raised when a load finds a save this game cannot read; the popups listen and take the notice.
    static inline Core::EventSystem::GameEvent<> OnSaveUnreadable;

    // How an awaited load ended; error holds the reason when ok is false.
    struct LoadResult {
        bool done = false;
        bool ok = false;
        bool found = false;  // LoadCloud: a cloud save was found
        std::string error;
    };

    // Any other version than the current one reads as no save.
    static std::string PlayerSaveHook(int version, const std::string& rest);

    engine::Routine Load(std::string playerId, double serverTime,
                         std::shared_ptr<LoadResult> result = nullptr);
    static void LoadDataSet(double serverTime, Data::PlayerData record);
    engine::Routine LoadCloud(double serverTime, std::shared_ptr<LoadResult> result = nullptr);
    void Save(bool withCloud);
    engine::Routine DoAutoSave();
    void RestoreSaveTime();
    // Leaving the game: one save now, waited for by polling the web client for at most timeoutSeconds
    // (the request time-out). True when it was written.
    bool SaveAndWait(double timeoutSeconds);
    // Before the save slot is written from outside (a replaced save): stops the automatic save and drops
    // the saves still waiting for their network time, so none of them writes over it.
    void DropPendingSaves();

    static Data::GameSetting LoadGameSetting();
    static void SaveGameSetting(const Data::GameSetting& setting);

    bool IsSaveBlocked() const { return !blockedReason_.empty(); }
    // True once for each unreadable save found: whoever tells the player takes the notice.
    bool TakeUnreadableNotice();
    const std::string& BlockedReason() const { return blockedReason_; }
    bool IsAutoSaveRunning() const;
    // Saves waiting for their network time.
    int PendingSaves() const { return pendingSaves_; }

protected:
    void OnDestroy() override;

private:
    struct CloudRead {
        bool done = false;
        std::optional<Data::PlayerData> record;
        std::string error;
    };
    static std::shared_ptr<CloudRead> ReadCloud();
    void KeepUnreadable(const std::string& stored, const std::string& why);
    void RestartAutoSave();
    void WriteSave(bool withCloud);

    engine::RoutineHandle autoSave_;
    std::string blockedReason_;
    bool noticePending_ = false;
    int pendingSaves_ = 0;
    // Bumped by DropPendingSaves: a reply for an older generation writes nothing.
    int generation_ = 0;
    int written_ = 0;
};

}  // namespace SystemModule
