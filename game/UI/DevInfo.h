#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Core/Base/PersistentSingleton.h"
#include "engine/core/FrameHooks.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextElement.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"

namespace engine {
class GameObject;
}

// The developers' tool: a frame-time read-out over the game, the current save's JSON to the clipboard,
// the save replaced by typed JSON, another player's stored save text imported, and a stored save text
// made for another player id. Switched on only with the developer tool (GameManager::EnableDevTool).
//
// A save written here is never overwritten by a save of the old game: the automatic save and the saves
// still waiting for their network time are dropped first, and the main scene is loaded again from it.
class DevInfo : public Core::Base::PersistentSingleton<DevInfo> {
public:
    static constexpr const char* kDocument = "DevInfo";
    static constexpr std::string_view emptySaveText = "存档内容不能为空";
    static constexpr std::string_view noSaveText = "当前没有存档";
    static constexpr std::string_view copiedText = "存档已复制到剪贴板";
    static constexpr std::string_view madeText = "存档文本已生成，并已复制到剪贴板";

    // Scene set-up: the "DevInfo" document and this component on owner.
    static DevInfo* AddTo(engine::GameObject& owner, int sortOrder = 3000);

    // The smoothed frame time, in seconds.
    float deltaTime = 0;

    void DevOpenBtnClick();
    void CloseBtnClick();
    void CopyBtnClick();
    void SaveBtnClick();
    void LoadTestDataBtnClick();
    void SaveDataBtnClick();

    // "{ms} ms ({fps} fps)" of deltaTime.
    std::string FrameTimeText() const;
    // The stored save text of a JSON text for a player id, with the given IV text (16 characters).
    static std::string MakeStoredText(std::string_view json, const std::string& playerId, const std::string& iv);
    // The JSON inside another player's stored save text; nothing when it cannot be decrypted or inflated.
    static std::optional<std::string> ReadStoredText(std::string_view stored, const std::string& playerId);

    engine::ui::Element* DevContainer() const { return devContainer; }
    engine::ui::Label* ErrorMsg() const { return errorMsg; }
    engine::ui::Toggle* FPSToggle() const { return fpsToggle; }
    engine::ui::TextField* SaveField() const { return saveField; }
    engine::ui::TextField* TestPlayerID() const { return testPlayerId; }
    engine::ui::TextField* TestPlayerData() const { return testPlayerData; }
    engine::ui::TextField* SavePlayerID() const { return savePlayerId; }
    engine::ui::TextField* SavePlayerData() const { return savePlayerData; }
    engine::ui::Button* Button(std::string_view name) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void ReplaceSave(std::string_view json);
    void ShowFailure(const std::exception& e);
    void DrawFrameTime();

    engine::ui::Element* root = nullptr;
    engine::ui::Element* devContainer = nullptr;
    engine::ui::Toggle* fpsToggle = nullptr;
    engine::ui::Label* errorMsg = nullptr;
    engine::ui::TextField* saveField = nullptr;
    engine::ui::TextField* testPlayerId = nullptr;
    engine::ui::TextField* testPlayerData = nullptr;
    engine::ui::TextField* savePlayerId = nullptr;
    engine::ui::TextField* savePlayerData = nullptr;
    std::vector<std::pair<engine::ui::Button*, engine::ui::Signal<>::Id>> handlers_;
    engine::FrameHooks::HookId drawHook_ = 0;
    engine::text::TextBlock label_;
};
