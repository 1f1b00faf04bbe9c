/*
 * Binds a developer panel to the save system and draws a smoothed frame time over the game.
 * OnCreate resolves the elements, OnEnable connects the buttons and the render hook, and OnDisable
 * takes both away again. Typed JSON and imported save text meet in ReplaceSave, which writes the
 * current player's slot and reloads the main scene. MakeStoredText and ReadStoredText are inverses
 * and must change together. Button actions that can throw catch the exception and show it in the
 * error label.
 */
#include "UI/DevInfo.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <typeinfo>

#include "Core/SceneLoader.h"
#include "Data/GameData.h"
#include "Data/PlayerData.h"
#include "Misc/AppSettings.h"
#include "Misc/CompressUtil.h"
#include "Misc/EncryptUtil.h"
#include "Misc/LogUtil.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/SaveSystem.h"
#include "engine/app/App.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/UIDocument.h"

namespace {

using SystemModule::SaveManager;
using SystemModule::SaveSystem;

// Throws with the name of the missing element, so the pointers stored in OnCreate are not null
// once it has finished.
template <class T>
T& Find(engine::ui::Element& root, std::string_view name) {
    auto* found = root.Q<T>(name);
    if (!found) throw std::runtime_error("ui/DevInfo.xml lacks \"" + std::string(name) + "\"");
    return *found;
}

// The key depends on the player id, so a stored text has to be read with the same id it was made
// for.
std::string KeyTextFor(const std::string& playerId) {
    return Misc::EncryptUtil::EncryptByMD5_16(Misc::AppSettings::Get().gameDataKey + playerId);
}

}  // namespace

DevInfo* DevInfo::AddTo(engine::GameObject& owner, int sortOrder) {
    // The document goes on first, because DevInfo looks it up on the same object and throws when
    // it is not there.
    owner.AddComponent<engine::ui::UIDocument>(kDocument, sortOrder);
    return owner.AddComponent<DevInfo>();
}

void DevInfo::OnCreate() {
    PersistentSingleton<DevInfo>::OnCreate();
    // A duplicate stops here with root still null, which keeps OnEnable from connecting anything
    // for it.
    if (Instance() != this) return;
    auto* document = Owner().GetComponent<engine::ui::UIDocument>();
    if (!document) throw std::runtime_error("DevInfo: no layout document on its object");
    root = &document->Root();
    devContainer = &Find<engine::ui::Element>(*root, "DevContainer");
    fpsToggle = &Find<engine::ui::Toggle>(*root, "FPSToggle");
    errorMsg = &Find<engine::ui::Label>(*root, "ErrorMsg");
    saveField = &Find<engine::ui::TextField>(*root, "SaveField");
    testPlayerId = &Find<engine::ui::TextField>(*root, "TestPlayerID");
    testPlayerData = &Find<engine::ui::TextField>(*root, "TestPlayerData");
    savePlayerId = &Find<engine::ui::TextField>(*root, "SavePlayerID");
    savePlayerData = &Find<engine::ui::TextField>(*root, "SavePlayerData");
    // The results are dropped on purpose: the call only checks that the buttons exist, since
    // OnEnable uses them without a null test. A new button belongs in both lists.
    for (auto name : {"DevOpenBtn", "CloseBtn", "CopyBtn", "SaveBtn", "LoadTestData", "SaveTestData"})
        Find<engine::ui::Button>(*root, name);
    // Hidden out of the layout: a checked toggle's mark would show through a merely invisible panel.
    devContainer->SetDisplayed(false);
    engine::text::TextStyle style;
    style.color = {255, 255, 255, 255};
    style.align = engine::text::Align::Right;
    style.wrap = false;
    style.richText = false;
    style.outlineWidth = 2;
    label_.SetStyle(style);
}

engine::ui::Button* DevInfo::Button(std::string_view name) const {
    return root ? root->Q<engine::ui::Button>(name) : nullptr;
}

void DevInfo::OnEnable() {
    if (Instance() != this || !root) return;
    const std::pair<const char*, void (DevInfo::*)()> actions[] = {
        {"DevOpenBtn", &DevInfo::DevOpenBtnClick}, {"CloseBtn", &DevInfo::CloseBtnClick},
        {"CopyBtn", &DevInfo::CopyBtnClick},       {"SaveBtn", &DevInfo::SaveBtnClick},
        {"LoadTestData", &DevInfo::LoadTestDataBtnClick}, {"SaveTestData", &DevInfo::SaveDataBtnClick}};
    for (const auto& [name, action] : actions) {
        auto* button = Button(name);
        // The action is copied into the handler because the array ends with this call. The
        // returned id is kept with its button, so OnDisable can remove exactly this handler.
        handlers_.emplace_back(button, button->onClick.Add([this, action = action] { (this->*action)(); }));
    }
    drawHook_ = engine::FrameHooks::Add(engine::FramePhase::Render, 2000, "dev frame time",
                                       [this] { DrawFrameTime(); });
}

void DevInfo::OnDisable() {
    for (auto& [button, id] : handlers_)
        button->onClick.Remove(id);
    handlers_.clear();
    if (drawHook_) engine::FrameHooks::Remove(drawHook_);
    drawHook_ = 0;
}

void DevInfo::OnUpdate() {
    // Moves a tenth of the way to the newest frame time: from 0.016 a frame of 0.036 gives 0.018,
    // so single spikes hardly show. The value stands still while the toggle is off.
    if (fpsToggle && fpsToggle->Value())
        deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

std::string DevInfo::FrameTimeText() const {
    char text[64];
    // 0.02 seconds reads "20.0 ms (50 fps)". Before the first measured frame the value is 0, and
    // the test avoids dividing by it.
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0, deltaTime > 0 ? 1.0 / deltaTime : 0.0);
    return text;
}

// The hook stays registered while the toggle is off, so the toggle is tested on each call. The
// label spans the full width and is right-aligned, which puts the text in the top right corner.
void DevInfo::DrawFrameTime() {
    if (!fpsToggle || !fpsToggle->Value()) return;
    auto* app = engine::App::Current();
    if (!app) return;
    const int width = app->Config().logicalWidth;
    // Two percent of the logical height in whole units: 1080 * 2 / 100 gives 21.
    const int h = app->Config().logicalHeight * 2 / 100;
    auto style = label_.Style();
    style.fontSize = static_cast<float>(h);
    label_.SetStyle(style);
    label_.SetWidth(static_cast<float>(width));
    label_.SetText(FrameTimeText());
    label_.Draw(app->Renderer(), 0, 0);
}

void DevInfo::DevOpenBtnClick() {
    devContainer->SetDisplayed(true);
}

void DevInfo::CloseBtnClick() {
    devContainer->SetDisplayed(false);
}

void DevInfo::CopyBtnClick() {
    try {
        const auto json = SaveSystem::LoadStringBySlot(SaveManager::GameDataName, true, nullptr);
        // An empty result means there is no save in the slot, which is told apart from a failed
        // read; that one arrives as an exception.
        if (!json) {
            errorMsg->SetText(noSaveText);
            return;
        }
        engine::ui::Clipboard::SetText(*json);
        errorMsg->SetText(copiedText);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void DevInfo::SaveBtnClick() {
    const std::string text = saveField->Value();
    if (text.empty()) {
        errorMsg->SetText(emptySaveText);
        return;
    }
    try {
        // On success the error label is cleared and the scene reloads. On failure the typed text
        // stays in its field and the reason is shown.
        ReplaceSave(text);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void DevInfo::LoadTestDataBtnClick() {
    const auto json = ReadStoredText(testPlayerData->Value(), testPlayerId->Value());
    // ReadStoredText has already logged the reason, and the current save stays as it was.
    if (!json) return;
    try {
        ReplaceSave(*json);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

void DevInfo::SaveDataBtnClick() {
    try {
        // The IV text comes from the local date and time, as in a save the game writes by hand.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
        const std::string iv = Misc::EncryptUtil::EncryptByMD5_16(stamp);
        // The field's text is packed as typed, without being parsed as a record first.
        const std::string stored = MakeStoredText(savePlayerData->Value(), savePlayerId->Value(), iv);
        engine::ui::Clipboard::SetText(stored);
        errorMsg->SetText(madeText);
    } catch (const std::exception& e) {
        ShowFailure(e);
    }
}

// Compresses the JSON, puts the version number in front, encrypts the result and then inserts the
// IV text into the cipher text at iSID. The reader needs that IV before it can decrypt, so it
// travels unencrypted.
std::string DevInfo::MakeStoredText(std::string_view json, const std::string& playerId, const std::string& iv) {
    const auto zipped = Misc::CompressUtil::ZipByDeflate(json);
    if (!zipped) throw std::invalid_argument("存档内容不能为空");
    std::string cipher =
        Misc::EncryptUtil::EncryptByAES(std::to_string(SaveSystem::version) + *zipped, KeyTextFor(playerId), iv);
    // The insert position must lie within the cipher text; a shorter one could not be split again
    // at the same place.
    if (cipher.size() < SaveSystem::iSID) throw std::runtime_error("cipher text too short to carry the IV");
    // The reader cuts out iEID - iSID characters, so iv must have exactly that length.
    cipher.insert(SaveSystem::iSID, iv);
    return cipher;
}

// Undoes MakeStoredText step by step: it cuts out the IV text, joins the two cipher parts,
// decrypts, drops the version prefix and inflates. Any standard exception on the way becomes a
// warning and an empty result.
std::optional<std::string> DevInfo::ReadStoredText(std::string_view stored, const std::string& playerId) {
    try {
        if (stored.size() < SaveSystem::iEID) throw std::runtime_error("too short to hold the IV");
        const std::string iv(stored.substr(SaveSystem::iSID, SaveSystem::iEID - SaveSystem::iSID));
        std::string cipher(stored.substr(0, SaveSystem::iSID));
        cipher.append(stored.substr(SaveSystem::iEID));
        const std::string plain = Misc::EncryptUtil::DecryptByAES(cipher, KeyTextFor(playerId), iv);
        // The prefix is taken as five characters, so the version written by MakeStoredText has to
        // print as five digits. Its value is not compared with the current one.
        if (plain.size() < 5) throw std::runtime_error("shorter than its version prefix");
        auto json = Misc::CompressUtil::UnZipByDeflate(std::string_view(plain).substr(5));
        if (!json) throw std::runtime_error("nothing inside");
        return json;
    } catch (const std::exception& e) {
        LogUtil::Warn(std::string("the imported save text cannot be read: ") + e.what());
        return std::nullopt;
    }
}

// The order matters: the text is parsed and the signed-in player checked before pending saves are
// dropped, so bad input leaves the running game untouched.
void DevInfo::ReplaceSave(std::string_view json) {
    // The slot receives this parsed record and not the typed text itself.
    auto record = SaveSystem::ParseRecord<Data::PlayerData>(std::string(json));
    if (!record) throw std::invalid_argument("存档内容不能为空");
    if (Data::GameData::PlayerId.empty() || SaveManager::GameDataName.empty())
        throw std::logic_error("no player has signed in yet");
    // Nothing of the running game may land on the slot after this write.
    if (auto* saves = SaveManager::Instance()) saves->DropPendingSaves();
    SaveSystem::SaveBySlot(SaveManager::GameDataName, *record, true, false);
    errorMsg->SetText("");
    // Loading the scene again makes the game start from the new save instead of the data still in
    // memory.
    if (auto* loader = Core::SceneLoader::Instance())
        loader->Load(Core::SceneEnum::MainScene, Data::GameData::PlayerId);
    else
        LogUtil::Error("the save was replaced, but there is no scene loader to reload the game");
}

// Shows the message first, then the exception's actual type with the message again. typeid on the
// reference yields the thrown class, because std::exception is polymorphic; how the name is
// spelled depends on the compiler.
void DevInfo::ShowFailure(const std::exception& e) {
    errorMsg->SetText(std::string(e.what()) + "\n" + typeid(e).name() + ": " + e.what());
}
