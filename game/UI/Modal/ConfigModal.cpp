/*
 * Runs the settings modal: volumes, number display, support ID, gift codes, and cloud upload and
 * download. Changes to a setting take effect at once but reach storage only through SaveSettings,
 * which the dirty_ flag steers and which closing, pausing, destroying or a finished download
 * calls. Gift and cloud replies come back later through callbacks holding a Ref, tested before use
 * because the modal may be gone by then. The upload has a timer as well, matched to its press by
 * uploadRound_.
 */
#include "UI/Modal/ConfigModal.h"

#include "Core/EventSystem/Events.h"
#include "Core/SceneLoader.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "Misc/BFN.h"
#include "Misc/EncryptUtil.h"
#include "Misc/LogUtil.h"
#include "Misc/ResourceUtil.h"
#include "Service/GiftService.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/SaveSystem.h"
#include "UI/GlobalUI.h"
#include "UI/Modal/GuideModal.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Clipboard.h"

using Core::EventSystem::Events;
using SystemModule::SaveManager;
using SystemModule::SaveSystem;

namespace UI::Modal {

namespace {

template <typename T = engine::ui::Element>
T& Need(engine::ui::Element& under, std::string_view name) {
    if (T* found = under.Q<T>(name)) return *found;
    throw std::runtime_error("ui/ConfigModal.xml lacks \"" + std::string(name) + "\"");
}

// An upload that has not reported back by then has failed: the button comes back.
float UploadPatience() { return static_cast<float>(Misc::AppSettings::Get().requestTimeoutSeconds * 2); }

}  // namespace

ConfigModal* ConfigModal::AddTo(engine::GameObject& owner, int sortOrder) {
    return AddWithDocument(owner, kDocument, sortOrder);
}

// The player is shown this encrypted text, not the player id itself.
std::string ConfigModal::SupportId(std::string_view playerId) {
    if (playerId.empty()) return {};  // nobody signed in (a developer's run): nothing to seal
    const auto& settings = Misc::AppSettings::Get();
    return Misc::EncryptUtil::EncryptByAES(playerId, settings.supportIdKey, settings.supportIdIV);
}

void ConfigModal::OnCreate() {
    ModalBaseController<ConfigModal>::OnCreate();
    engine::ui::Element& box = *modal;
    bgmSlider = &Need<engine::ui::Slider>(box, "BGMSlider");
    seSlider = &Need<engine::ui::Slider>(box, "SESlider");
    digitalDisplay = &Need<engine::ui::RadioButtonGroup>(box, "DigitalDisplay");
    giftInput = &Need<engine::ui::TextField>(box, "GiftInput");
    // Searched for inside its input field, so the layout must nest the button there; the copy
    // button below follows the same rule.
    giftBtn = &Need<engine::ui::Button>(*giftInput, "GiftBtn");
    idInput = &Need<engine::ui::TextField>(box, "IDInput");
    idCopyBtn = &Need<engine::ui::Button>(*idInput, "IDCopyBtn");
    auto& buttons = Need(box, "BtnContainer");
    guideBtn = &Need<engine::ui::Button>(buttons, "GuideBtn");
    uploadDataBtn = &Need<engine::ui::Button>(buttons, "UploadDataBtn");
    downloadDataBtn = &Need<engine::ui::Button>(buttons, "DownloadDataBtn");
    giftInput->SetSelectAllOnFocus(true);
    idInput->SetSelectAllOnFocus(true);
    // The range has to stand before OnStart puts the stored volumes into the sliders.
    for (auto* slider : {bgmSlider, seSlider}) {
        slider->SetLowValue(0);
        slider->SetHighValue(1);
    }
    gameSetting = SaveManager::LoadGameSetting();
}

// Puts the stored settings into the controls without notifying, as the change handlers would
// otherwise mark them dirty though the player changed nothing. The audio and number format are
// therefore set directly here.
void ConfigModal::OnStart() {
    auto* audio = AudioManager::Instance();
    bgmSlider->SetValueWithoutNotify(gameSetting.MusicVolume);
    if (audio) audio->FadeInBegin(gameSetting.MusicVolume);
    seSlider->SetValueWithoutNotify(gameSetting.SoundEffectVolume);
    if (audio) audio->ChangeSEVolume(gameSetting.SoundEffectVolume);
    digitalDisplay->SetValueWithoutNotify(gameSetting.IsScientificNotation ? 1 : 0);
    BFN::IS_SCIENTIFIC = gameSetting.IsScientificNotation;
    supportId_ = SupportId(Data::GameData::PlayerId);
    idInput->SetValueWithoutNotify(supportId_);
}

void ConfigModal::OnEnable() {
    ModalBaseController<ConfigModal>::OnEnable();
    bgmHandler_ = bgmSlider->onValueChanged.Add([this](const auto& e) { BGMVolumeChange(e); });
    seHandler_ = seSlider->onValueChanged.Add([this](const auto& e) { SEVolumeChange(e); });
    displayHandler_ = digitalDisplay->onValueChanged.Add([this](const auto& e) { DigitalDisplayChange(e); });
    // The ID field can be selected and copied from, never changed.
    idHandler_ = idInput->onValueChanged.Add([this](const auto&) { idInput->SetValueWithoutNotify(supportId_); });
    // Collects each button with its handler id, so OnDisable can remove them all in one loop.
    auto click = [this](engine::ui::Button* button, std::function<void()> action) {
        clicks_.emplace_back(button, button->onClick.Add(std::move(action)));
    };
    click(giftBtn, [this] { GiftBtnClick(); });
    // Looked up at the click, so the guide's place in the scene order does not matter.
    click(guideBtn, [] {
        if (auto* guide = GuideModal::Instance()) guide->Show();
    });
    click(idCopyBtn, [this] { IdCopyBtnClick(); });
    click(uploadDataBtn, [this] { UploadDataBtnClick(); });
    click(downloadDataBtn, [this] { downloadDataBtnClick(); });
    Events::OnCloudSaveSuccess.Add(this, &ConfigModal::CloudUploadSuccess);
}

void ConfigModal::OnDisable() {
    ModalBaseController<ConfigModal>::OnDisable();
    bgmSlider->onValueChanged.Remove(bgmHandler_);
    seSlider->onValueChanged.Remove(seHandler_);
    digitalDisplay->onValueChanged.Remove(displayHandler_);
    idInput->onValueChanged.Remove(idHandler_);
    for (auto& [button, id] : clicks_)
        button->onClick.Remove(id);
    clicks_.clear();
    Events::OnCloudSaveSuccess.Remove(this, &ConfigModal::CloudUploadSuccess);
}

// The game may end, or never come back from the background, with the modal still open.
void ConfigModal::OnDestroy() { SaveSettings(); }

void ConfigModal::OnAppPause(bool paused) {
    if (paused) SaveSettings();
}

// dirty_ is cleared only after the write succeeds, so settings that failed to store are tried
// again on the next call. The exception stops here and is logged, which matters because OnDestroy
// calls this too.
void ConfigModal::SaveSettings() {
    if (!dirty_) return;
    try {
        SaveManager::SaveGameSetting(gameSetting);
        dirty_ = false;
    } catch (const std::exception& e) {
        LogUtil::Error(std::string("settings not stored: ") + e.what());
    }
}

// Only notes the value for later storing, since dragging a slider can raise many changes in a row.
void ConfigModal::BGMVolumeChange(const engine::ui::ChangeEvent<float>& e) {
    if (auto* audio = AudioManager::Instance()) audio->ChangeMusicVolume(e.newValue);
    gameSetting.MusicVolume = e.newValue;
    dirty_ = true;
}

void ConfigModal::SEVolumeChange(const engine::ui::ChangeEvent<float>& e) {
    if (auto* audio = AudioManager::Instance()) audio->ChangeSEVolume(e.newValue);
    gameSetting.SoundEffectVolume = e.newValue;
    dirty_ = true;
}

// Option 1 is scientific notation and any other value is not, the reverse of the mapping in
// OnStart.
void ConfigModal::DigitalDisplayChange(const engine::ui::ChangeEvent<int>& e) {
    gameSetting.IsScientificNotation = e.newValue == 1;
    BFN::IS_SCIENTIFIC = e.newValue == 1;
    dirty_ = true;
}

void ConfigModal::BtnConfirmClick() {
    ModalBaseController<ConfigModal>::BtnConfirmClick();
    // Closing always writes, as the player expects of a close.
    dirty_ = true;
    SaveSettings();
    giftInput->SetValue("");
}

void ConfigModal::Toast(std::string_view text) {
    if (auto* tip = GlobalUI::MessageTip()) tip->Show(*this, text, 3);
}

void ConfigModal::IdCopyBtnClick() {
    engine::ui::Clipboard::SetText(idInput->Value());
    Toast(copiedText);
}

void ConfigModal::GiftBtnClick() {
    const std::string code(Misc::EncryptUtil::Trim(giftInput->Value()));
    if (code.empty()) {
        Toast(blankCodeText);
        return;
    }
    // The trimmed code: a pasted code with a blank at its end is still the code.
    const engine::Ref<ConfigModal> self(this);
    // The reply can arrive after the modal is gone, hence the test of self before anything else.
    Service::GiftService::GetGift(code, [self](bool success, std::optional<std::string> message,
                                               std::optional<std::vector<Service::Model::GiftModel>> gifts) {
        if (!self) return;
        // A failed code stays in the field so the player can correct it; only success clears it. A
        // failure without a message shows the service's general text.
        if (!success) {
            self->Toast(message.value_or(Service::GiftService::Failed));
            return;
        }
        std::vector<::UI::Model::ItemModel> items;
        // A success without a gift list counts as an empty list, and the dialog is still shown.
        for (const auto& gift : gifts.value_or(std::vector<Service::Model::GiftModel>{}))
            items.push_back({gift.Name, Misc::ResourceUtil::LoadShopIcon(gift.Content)});
        if (auto* dialog = GlobalUI::MultiItemDialog()) dialog->Show(giftTitle, items, nullptr);
        self->giftInput->SetValue("");
    });
}

void ConfigModal::UploadDataBtnClick() {
    auto* saves = SaveManager::Instance();
    if (!saves) return;
    uploadDataBtn->SetText(uploadingText);
    uploadDataBtn->SetEnabled(false);
    // The number ties the timer below to this press. The first press takes round 1, its success
    // moves the counter to 2, and the next press takes 3; the first timer then wakes with 1, sees
    // 3 and leaves the newer upload alone.
    const int round = ++uploadRound_;
    saves->Save(true);
    // No failure is reported back from the cloud write: after a while the button is offered again.
    const engine::Ref<ConfigModal> self(this);
    // The routine gets its values as parameters, which are copied into the coroutine's own frame.
    // Captures would live in the lambda object, a temporary destroyed at the end of this
    // statement, while the routine is still waiting. With a request timeout of 10 seconds the wait
    // is 20.
    StartRoutine([](engine::Ref<ConfigModal> me, int r, float wait) -> engine::Routine {
        co_await engine::WaitRealSeconds(wait);
        if (!me || me->uploadRound_ != r || me->uploadDataBtn->EnabledSelf()) co_return;
        me->EndUpload();
        me->Toast(uploadFailedText);
    }(self, round, UploadPatience()));
}

// Raising the round here makes a timer still waiting from this upload end without a failure toast.
void ConfigModal::EndUpload() {
    ++uploadRound_;
    uploadDataBtn->SetText(uploadText);
    uploadDataBtn->SetEnabled(true);
}

// Runs on the cloud save event, whoever started the save. With no upload under way, EndUpload just
// sets the usual caption and state again.
void ConfigModal::CloudUploadSuccess() {
    Toast(uploadedText);
    EndUpload();
}

// Without a message box there is nothing to ask with, so the download starts directly.
void ConfigModal::downloadDataBtnClick() {
    if (downloading_) return;
    auto* box = GlobalUI::MessageBox();
    if (!box) return Download();
    const engine::Ref<ConfigModal> self(this);
    box->Confirm(downloadTitle, downloadQuestion, [self] {
        if (self) self->Download();
    });
}

void ConfigModal::Download() {
    // Tested again because time passes between the question and its answer.
    if (downloading_) return;
    downloading_ = true;
    downloadDataBtn->SetEnabled(false);
    const engine::Ref<ConfigModal> self(this);
    SaveSystem::LoadByCloud<Data::PlayerData>(
        &SaveManager::PlayerSaveHook,
        [self](std::optional<Data::PlayerData> record, const std::string& error) {
            if (!self) return;
            // Shared exit for the failures below: it gives the button back and clears the flag, so
            // the player can try again. It captures by reference, which is fine as it is only
            // called within this callback.
            auto fail = [&](std::string_view text) {
                self->downloading_ = false;
                self->downloadDataBtn->SetEnabled(true);
                self->Toast(text);
            };
            if (!error.empty()) {
                LogUtil::Error("the cloud save cannot be downloaded: " + error);
                return fail(downloadFailedText);
            }
            // No error and no record means the request worked but the cloud holds no save, so the
            // player gets a different text.
            if (!record) return fail(noCloudSaveText);
            auto* loader = Core::SceneLoader::Instance();
            // Checked before the local slot is written, so a download that cannot be followed by a
            // reload leaves the local save as it was.
            if (!loader || SaveManager::GameDataName.empty()) return fail(downloadFailedText);
            // The record goes to the local slot and the game reloads from it, as from any save; nothing
            // of the running game may be written over it meanwhile.
            try {
                // Has to come before the write: a save still pending from the running game could
                // otherwise replace the downloaded record.
                if (auto* saves = SaveManager::Instance()) saves->DropPendingSaves();
                SaveSystem::SaveBySlot(SaveManager::GameDataName, *record, true, false);
            } catch (const std::exception& e) {
                LogUtil::Error(std::string("the cloud save cannot be stored: ") + e.what());
                return fail(downloadFailedText);
            }
            // Changed settings are stored before the scene goes. On this path downloading_ stays
            // set and the button stays off while the scene loads.
            self->SaveSettings();
            loader->Load(Core::SceneEnum::MainScene, Data::GameData::PlayerId, std::string(downloadingText));
        });
}

}  // namespace UI::Modal
