/*
 * Drives the settings, guide, information and artifact modals as a player would, by pointer events
 * on the UI panel, then checks both the widgets and what lies behind them: game data, audio
 * volumes, stored preferences and service replies. The fixture builds a new game and its scene
 * objects, and time moves only when a test steps frames. The gift code and cloud tests start a
 * separate services process and alternate network waits with frames. Much of the state is static,
 * so teardown resets it before the next test.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "Cfg/ConfigTable.h"
#include "Core/EventSystem/Events.h"
#include "Core/RedDot/RedDotSystem.h"
#include "Data/DataUtil.h"
#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "Misc/BFN.h"
#include "Misc/EncryptUtil.h"
#include "Core/SceneLoader.h"
#include "SystemModule/SaveSystem.h"
#include "Player/PlayerManager.h"
#include "Service/GiftService.h"
#include "SystemModule/Audio/AudioManager.h"
#include "SystemModule/SaveManager.h"
#include "UI/GlobalUI.h"
#include "UI/MainSceneScreen.h"
#include "UI/Modal/ArtifactGuideModal.h"
#include "UI/Modal/ConfigModal.h"
#include "UI/Modal/GuideModal.h"
#include "UI/Modal/InfoModal.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdk/HttpStoreSdk.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/UISystem.h"
#include "services/ServicesProcess.h"
#include "support/EngineReset.h"
#include "support/HeadlessCanvas.h"

using Data::GameData;
using UI::Modal::ArtifactGuideModal;
using UI::Modal::ConfigModal;
using UI::Modal::GuideModal;
using UI::Modal::InfoModal;
namespace fs = std::filesystem;

namespace {

// A new game with the main screen, the shared popups and the four modals on the UI panel, its
// preferences in a temp folder, driven on a fixed 1/60 s clock; taps go through the panel.
class ModalsTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        // Process id and test name together give a test its own preferences folder, so stored
        // settings cannot leak between tests or parallel runs.
        folder = fs::temp_directory_path() /
                 ("tolvane-modals-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Prefs::SetDefaultFolder(folder);
        BFN::IS_SCIENTIFIC = false;
        Service::GiftService::giftSigns.clear();
        GameData::PlayerId = "modal-player";
        GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>(Data::DataUtil::InitData(1767225600));
        // Stepping frames moves the panel only through this hook. It uses unscaled time, so the UI
        // keeps running whatever the game's time scale is.
        engine::FrameHooks::Add(engine::FramePhase::Update, 100, "ui", [] {
            engine::ui::UISystem::GetPanel().Update(engine::Time::UnscaledDeltaTime());
        });
        Panel().SetSize(1080, 1920);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->LoadClips();
        ledger = engine::GameObject::Create("PlayerManager")->AddComponent<Player::PlayerManager>();
        GlobalUI::AddTo(*engine::GameObject::Create("GlobalUI"));
        screen = MainSceneScreen::AddTo(*engine::GameObject::Create("MainSceneScreen"));
        guide = GuideModal::AddTo(*engine::GameObject::Create("GuideModal"));
        config = AddConfig();
        info = InfoModal::AddTo(*engine::GameObject::Create("InfoModal"));
        catalogue = ArtifactGuideModal::AddTo(*engine::GameObject::Create("ArtifactGuideModal"));
        // Gives the new components a few frames to start before a test touches them.
        Frames(3);
    }
    void TearDown() override {
        ResetEngine();
        engine::SetStoreSdk(nullptr);
        Core::EventSystem::Events::Reset();
        Core::RedDot::RedDotSystem::Reset();
        GameData::Reset();
        Service::GiftService::giftSigns.clear();
        Misc::AppSettings::Reset();
        BFN::IS_SCIENTIFIC = false;
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
        // A ConfigModal destroyed with open edits still stores them, so preferences close only
        // after the engine reset, and their folder is removed last.
        engine::Prefs::CloseDefault();
        fs::remove_all(folder);
    }

    // Kept apart from SetUp because the restart test destroys this object and builds a second one.
    // The object pointer is kept for that purpose.
    ConfigModal* AddConfig() {
        configObject = engine::GameObject::Create("ConfigModal");
        return ConfigModal::AddTo(*configObject);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Frame::Step(kFrame);
    }
    static engine::ui::Panel& Panel() { return engine::ui::UISystem::GetPanel(); }
    void TapAt(engine::Vec2 at) {
        // Positions are only meaningful after a layout, so pending changes are laid out before the
        // press. Press and release share one point, and 20 frames, a third of a second, then pass
        // for transitions.
        Panel().Layout();
        Panel().PointerDown(at);
        Panel().PointerUp(at);
        Frames(20);
    }
    // A tap in the middle of the element, as a player makes it, then the frames of its transition.
    void Tap(engine::ui::Element& element) {
        Panel().Layout();
        const auto r = element.WorldBound();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // A tap at this fraction of the slider's length.
    void TapSlider(engine::ui::Slider& slider, float fraction) {
        Panel().Layout();
        // The bounds are those of the whole slider, so callers compare the resulting value with a
        // tolerance or read it back from the slider.
        const auto r = slider.WorldBound();
        TapAt({r.x + r.width * fraction, r.y + r.height / 2});
    }
    // A drag inside the view by dy pixels, let go without a fling, then time to settle.
    void Drag(engine::ui::Element& view, float dy) {
        Panel().Layout();
        const auto r = view.WorldBound();
        const engine::Vec2 from{r.x + r.width / 2, r.y + r.height / 2};
        Panel().PointerDown(from);
        // The path is cut into ten equal moves with a frame before each: a dy of -400 moves 40
        // pixels a frame and ends at exactly -400.
        for (int i = 1; i <= 10; ++i) {
            Frames(1);
            Panel().PointerMove({from.x, from.y + dy * static_cast<float>(i) / 10});
        }
        Frames(30);  // still at the end: no fling
        Panel().PointerUp({from.x, from.y + dy});
        Frames(60);
    }
    static bool Shown(Tolvane::UI::Library::Modal& modal) { return modal.IsShown(); }
    // Reads the label's text without asking whether the tip is showing, so an earlier message is
    // still returned until another replaces it.
    static std::string Toast() { return GlobalUI::MessageTip()->TipLabel().Text(); }
    // The name must belong to a button of the main screen's document, since the lookup result is
    // dereferenced directly.
    engine::ui::Button& LeftButton(const char* name) { return *screen->Owner().GetComponent<engine::ui::UIDocument>()->Root().Q<engine::ui::Button>(name); }

    // A picture of the screen as it stands, in the temp folder, over a plain battle-coloured ground.
    void Screenshot(const std::string& name) {
        // Half a second of frames lets running transitions finish before the picture is taken.
        Frames(30);
        HeadlessCanvas canvas(1080, 1920);
        canvas.Clear(60, 70, 110);
        {
            // The inner scope ends the renderer's life before the surface is saved.
            engine::ui::Renderer renderer(canvas.Sdl());
            renderer.Draw(Panel());
        }
        // Written beside the test's own folder rather than in it, so the picture survives
        // teardown.
        const auto file = fs::temp_directory_path() / name;
        EXPECT_EQ(IMG_SavePNG(canvas.surface.get(), file.string().c_str()), 0) << IMG_GetError();
        std::printf("screenshot: %s\n", file.string().c_str());
    }

    fs::path folder;
    // These point at objects held by the scene, and the fixture does not delete them. After
    // configObject is destroyed, config is stale until AddConfig replaces both.
    AudioManager* audio = nullptr;
    Player::PlayerManager* ledger = nullptr;
    MainSceneScreen* screen = nullptr;
    engine::GameObject* configObject = nullptr;
    ConfigModal* config = nullptr;
    GuideModal* guide = nullptr;
    InfoModal* info = nullptr;
    ArtifactGuideModal* catalogue = nullptr;
};

TEST_F(ModalsTest, EveryModalStartsHiddenAndTheLeftColumnOpensSettingsAndInformation) {
    for (auto* modal : {&config->GetModal(), &guide->GetModal(), &info->GetModal(), &catalogue->GetModal()})
        EXPECT_FALSE(Shown(*modal));
    Tap(LeftButton("ConfigBtn"));
    EXPECT_TRUE(Shown(config->GetModal()));
    Tap(config->BtnConfirm());
    Frames(30);
    EXPECT_FALSE(Shown(config->GetModal()));
    Tap(LeftButton("InfoBtn"));
    EXPECT_TRUE(Shown(info->GetModal()));
    // This toast says that a feature is not open yet, so the button must lead to the real modal
    // instead.
    EXPECT_NE(Toast(), "该功能暂未开放");
}

// Follows one edit through three places: the live audio and number format, the stored record, and
// a freshly built modal that has to bring the live state back from that record.
TEST_F(ModalsTest, VolumesAndNumberDisplayApplyAtOnceAndSurviveARestart) {
    Tap(LeftButton("ConfigBtn"));
    TapSlider(*config->bgmSlider, 0.25f);
    TapSlider(*config->seSlider, 0.75f);
    EXPECT_NEAR(audio->musicSrc.Volume(), 0.25f, 0.03f);
    EXPECT_NEAR(audio->seSrc.Volume(), 0.75f, 0.03f);
    // The effects slider drives two audio sources, the general one and the one for picked-up
    // items.
    EXPECT_NEAR(audio->takeItemSESrc.Volume(), 0.75f, 0.03f);
    // The second choice is scientific notation. It sets a static flag that formatting reads, so
    // the number created below already prints with an E.
    Tap(*config->digitalDisplay->Buttons().at(1));
    EXPECT_TRUE(BFN::IS_SCIENTIFIC);
    EXPECT_EQ(BFN(1.5e6).ToString().find('E') != std::string::npos, true);
    // The exact slider values are kept here because a tap only lands near 0.25 and 0.75, while the
    // stored values must match to float precision.
    const float music = config->bgmSlider->Value(), effects = config->seSlider->Value();
    Tap(config->BtnConfirm());

    auto stored = SystemModule::SaveManager::LoadGameSetting();
    EXPECT_FLOAT_EQ(stored.MusicVolume, music);
    EXPECT_FLOAT_EQ(stored.SoundEffectVolume, effects);
    EXPECT_TRUE(stored.IsScientificNotation);

    // A new main scene: the modal comes up again from the stored settings.
    configObject->Destroy();
    // The live state is set to values that differ from the stored ones. Without this the checks
    // below would pass even if the new modal applied nothing.
    BFN::IS_SCIENTIFIC = false;
    audio->musicSrc.SetVolume(1);
    audio->ChangeSEVolume(1);
    // One frame passes between the destruction of the old modal and the creation of its successor.
    Frames(1);
    config = AddConfig();
    Frames(2);
    EXPECT_FLOAT_EQ(config->bgmSlider->Value(), music);
    EXPECT_FLOAT_EQ(config->seSlider->Value(), effects);
    EXPECT_EQ(config->digitalDisplay->Value(), 1);
    EXPECT_TRUE(BFN::IS_SCIENTIFIC);
    EXPECT_FLOAT_EQ(audio->seSrc.Volume(), effects);
}

// Confirm is not the only way to the store: a pause with the modal still open and the destruction
// of the modal must both write the edits.
TEST_F(ModalsTest, EditsLeftOpenAreStoredWhenTheGameGoesAwayOrEnds) {
    // Moves from 0.2 to 0.5 between the passes, so the second edit differs from what the first one
    // stored.
    float fraction = 0.2f;
    for (const bool quit : {false, true}) {
        Tap(LeftButton("ConfigBtn"));
        TapSlider(*config->bgmSlider, fraction);
        const float music = config->bgmSlider->Value();
        // Proves that dragging alone does not store. Otherwise the equality below would say
        // nothing about pausing or quitting.
        EXPECT_NE(SystemModule::SaveManager::LoadGameSetting().MusicVolume, music) << quit;
        // The quit pass comes last because it destroys the modal that both passes need.
        if (quit) {
            configObject->Destroy();
            Frames(1);
        } else {
            engine::SceneManager::BroadcastAppPause(true);
        }
        EXPECT_FLOAT_EQ(SystemModule::SaveManager::LoadGameSetting().MusicVolume, music) << quit;
        engine::SceneManager::BroadcastAppPause(false);
        fraction += 0.3f;
    }
}

TEST_F(ModalsTest, SupportIdIsTheSealedPlayerIdAndCopiesExactly) {
    // A literal is expected because the same player id must give the same support ID on every run.
    EXPECT_EQ(ConfigModal::SupportId("modal-player"), "xzg4hGYioxtzhdIVGHcNdQ==");
    EXPECT_EQ(config->idInput->Value(), "xzg4hGYioxtzhdIVGHcNdQ==");
    Tap(LeftButton("ConfigBtn"));
    Tap(*config->idCopyBtn);
    EXPECT_EQ(engine::ui::Clipboard::GetText(), config->idInput->Value());
    EXPECT_EQ(Toast(), "复制ID成功");
    config->idInput->SetValue("edited");  // the field shows the ID, it takes no edits
    EXPECT_EQ(config->idInput->Value(), "xzg4hGYioxtzhdIVGHcNdQ==");
}

// A blank code is answered locally and a real one by the service. The same code is then sent
// twice, to tell the granted reply from the refusal.
TEST_F(ModalsTest, GiftCodesRedeemOnceAtTheServiceAndABlankCodeSendsNothing) {
    Tap(LeftButton("ConfigBtn"));
    config->giftInput->SetValue(" \t ");
    Tap(*config->giftBtn);
    EXPECT_EQ(Toast(), "请填写正确的礼包码");
    // No pending request shows that the blank code was stopped before the network.
    EXPECT_EQ(engine::WebClient::Default().Pending(), 0u);
    EXPECT_EQ(engine::Time::TimeScale(), 1.f);  // no request covers the screen

    // One diamond reward of 25, as the dialog below shows. The temporary stream closes at the end
    // of this statement, so the file is complete when the services start with its path.
    std::ofstream(folder / "codes.json") << R"({"codes":[{"code":"GEMS","content":[{"name":2,"number":25}]}]})";
    ServicesProcess services(folder, {"--codes", (folder / "codes.json").string()});
    auto settings = Misc::AppSettings::Get();
    // The address is known only once the process runs. The settings are therefore copied, changed
    // and set again before the first redemption.
    settings.giftServiceUrl = services.Url();
    Misc::AppSettings::Set(settings);
    auto redeem = [&](const std::string& code) {
        config->giftInput->SetValue(code);
        Tap(*config->giftBtn);
        // Waiting for replies alternates with frames, as both have to advance. The limit of 2000
        // rounds ends the loop even if the service stays silent.
        for (int i = 0; i < 2000 && engine::WebClient::Default().Pending() > 0; ++i) {
            engine::WebClient::Default().Wait(5);
            Frames(1);
        }
        Frames(5);
    };
    const int before = GameData::Player().Diamond;
    // The trailing blank must be dropped before sending, since the service knows only "GEMS".
    redeem("GEMS ");  // pasted with a blank at its end
    EXPECT_EQ(GameData::Player().Diamond, before + 25);
    auto* dialog = GlobalUI::MultiItemDialog();
    EXPECT_TRUE(dialog->GetModal().IsShown());
    EXPECT_EQ(dialog->TitleLabel().Text(), "礼包兑换成功");
    ASSERT_EQ(dialog->ItemContainer().QueryAll<Tolvane::UI::Library::ItemBox>().size(), 1u);
    EXPECT_EQ(dialog->ItemContainer().Q<Tolvane::UI::Library::ItemBox>()->NameLabel().Text(), "钻石 x25");
    // A granted code empties the field; the refused one further down leaves its text in place.
    EXPECT_EQ(config->giftInput->Value(), "");
    Tap(dialog->BtnConfirm());

    redeem("GEMS");
    EXPECT_EQ(Toast(), "该兑换码已使用");
    EXPECT_EQ(config->giftInput->Value(), "GEMS");  // kept for a correction
    // The balance is still 25 above the start, so the refused second attempt granted nothing.
    EXPECT_EQ(GameData::Player().Diamond, before + 25);
    EXPECT_TRUE(services.Stop());
}

// The upload and download buttons against the stand-in services, with a signed-in player.
TEST_F(ModalsTest, CloudUploadThenDownloadReloadsTheGameFromTheCloudCopy) {
    ServicesProcess services(folder);
    auto settings = Misc::AppSettings::Get();
    // Time and store server share one address here. The SDK is given its address separately, in
    // Init.
    settings.timeServiceUrl = settings.storeServerUrl = services.Url();
    Misc::AppSettings::Set(settings);
    auto sdk = std::make_unique<engine::HttpStoreSdk>();
    sdk->Init({settings.storeClientId, settings.storeClientToken, services.Url(), "CN", folder / "sdk"});
    // Ownership moves to the engine on the next line, so this plain pointer is kept for the
    // sign-in call.
    auto* store = sdk.get();
    engine::SetStoreSdk(std::move(sdk));
    // Alternates network waits and frames until the condition holds or 3000 rounds have passed.
    // The final call to done tells the caller which of the two happened.
    auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            engine::WebClient::Default().Wait(2);
            Frames(1);
        }
        return done();
    };
    bool signedIn = false;
    store->SignIn([&](std::optional<engine::StoreUser> user, const std::string&) {
        // A failed sign-in leaves the id empty but still sets the flag, so the wait ends either
        // way.
        GameData::PlayerId = user ? user->openId : "";
        signedIn = true;
    });
    ASSERT_TRUE(pump([&] { return signedIn; }));
    // The save slot's name is built from the player id, so it can be set only after sign-in and
    // must be in place before the SaveManager component is added.
    SystemModule::SaveManager::GameDataName = "GD-" + Misc::EncryptUtil::EncryptByMD5(GameData::PlayerId);
    engine::GameObject::Create("SaveManager")->AddComponent<SystemModule::SaveManager>();
    auto* loader = engine::GameObject::Create("SceneLoader")->AddComponent<Core::SceneLoader>();
    Frames(2);

    GameData::Player().Diamond = 777;
    Tap(LeftButton("ConfigBtn"));
    Tap(*config->uploadDataBtn);
    // While the upload runs the button is off, which keeps a second tap from starting another one.
    // It comes back with its first caption once the upload is reported done.
    EXPECT_FALSE(config->uploadDataBtn->EnabledSelf());
    EXPECT_EQ(config->uploadDataBtn->Text(), ConfigModal::uploadingText);
    ASSERT_TRUE(pump([&] { return Toast() == ConfigModal::uploadedText; }));
    EXPECT_TRUE(config->uploadDataBtn->EnabledSelf());
    EXPECT_EQ(config->uploadDataBtn->Text(), ConfigModal::uploadText);

    // Local data now differs from the cloud copy: finding 777 in the slot later proves the
    // download replaced it, where 5 would mean it did not.
    GameData::Player().Diamond = 5;  // played on after the upload
    Tap(*config->downloadDataBtn);
    auto* box = GlobalUI::MessageBox();
    // Downloading overwrites local progress, so it has to ask first and goes on only after the
    // confirm tap.
    ASSERT_TRUE(box->GetModal().IsShown());
    Tap(box->BtnConfirm());
    ASSERT_TRUE(pump([&] { return loader->isLoading; })) << Toast();
    EXPECT_EQ(loader->playerId, GameData::PlayerId);  // the reload reads the save again
    // Read through SaveSystem rather than GameData, because the claim is about the stored slot.
    // The game in memory has yet to be reloaded from it.
    const auto slot = SystemModule::SaveSystem::LoadBySlot<Data::PlayerData>(
        SystemModule::SaveManager::GameDataName, true, &SystemModule::SaveManager::PlayerSaveHook);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Diamond, 777);
    EXPECT_TRUE(services.Stop());
}

TEST_F(ModalsTest, GuidePagesFromTheSettingsWithValuesBoundsAndTopOfPage) {
    Tap(LeftButton("ConfigBtn"));
    Tap(*config->guideBtn);
    ASSERT_TRUE(Shown(guide->GetModal()));
    ASSERT_EQ(guide->guideStrings.size(), 9u);
    const auto& g = Cfg::ConfigTable::Global();
    // The expected number is taken from the global table, so the test checks that the page fills
    // in the configured value and still holds when that value changes.
    EXPECT_NE(guide->guideStrings[0].find("5." + std::to_string(g.MinDropSoulArea()) + "关后每5关"),
              std::string::npos);
    // Searching backwards from position 0 can match only there, so this checks how the page
    // begins.
    EXPECT_EQ(guide->guideStrings[0].rfind("<line-height=200%><align=center><b><size=150%>游戏流程</size></b></align><br>", 0), 0u);
    EXPECT_NE(guide->guideStrings[8].find("==本页结束=="), std::string::npos);
    EXPECT_FALSE(guide->prevBtn->EnabledSelf());
    Tap(*guide->prevBtn);  // disabled: nothing changes
    EXPECT_EQ(guide->currentPage, 0);

    // Dragging up by 400 pixels moves the content up, which gives a positive offset. The next page
    // must then open at its top, not at this offset.
    Drag(*guide->scrollViewUI, -400);
    EXPECT_GT(guide->scrollViewUI->ScrollOffset().y, 0.f);
    Tap(*guide->nextBtn);
    EXPECT_EQ(guide->currentPage, 1);
    EXPECT_EQ(guide->scrollViewUI->ScrollOffset().y, 0.f);
    // From page 1, seven taps reach page 8, the last of the nine. The other five land on a
    // disabled button and must not run past the end.
    for (int i = 0; i < 12; ++i)
        Tap(*guide->nextBtn);
    EXPECT_EQ(guide->currentPage, 8);
    EXPECT_FALSE(guide->nextBtn->EnabledSelf());
    EXPECT_TRUE(guide->prevBtn->EnabledSelf());
    Tap(guide->BtnConfirm());
    Tap(*guide->prevBtn);  // closed: the page stays
    // Showing the guide again keeps the page it was closed on.
    guide->Show();
    EXPECT_EQ(guide->currentPage, 8);
}

// Cells are built once for the whole artifact table, and ownership is read again at each showing.
TEST_F(ModalsTest, CatalogueHasACellPerArtifactColoursWhatIsOwnedAndScrollingHidesTheTooltip) {
    const auto& artifacts = Cfg::ConfigTable::ArtifactDict();
    EXPECT_EQ(catalogue->artifactDict.size(), artifacts.size());
    EXPECT_EQ(catalogue->scrollView->QueryAll<Tolvane::UI::Library::ItemBox>().size(), artifacts.size());
    const std::int32_t firstId = artifacts.Keys()[0];
    const auto& first = artifacts.Get(firstId);
    auto* cell = catalogue->artifactDict.at(firstId);
    EXPECT_EQ(cell->NameLabel().Text(), first.Name);
    // The grey class marks an artifact the player does not own.
    EXPECT_TRUE(cell->ItemImg().HasClass(Tolvane::UI::Library::ItemBox::greyUss));

    GameData::Player().ArtifactData[firstId] = 1;  // obtained after the start
    catalogue->Show();
    Frames(20);
    EXPECT_FALSE(cell->ItemImg().HasClass(Tolvane::UI::Library::ItemBox::greyUss));
    // The second artifact is still not owned, so the refresh must have gone by id and not cleared
    // the grey everywhere.
    EXPECT_TRUE(catalogue->artifactDict.at(artifacts.Keys()[1])->ItemImg().HasClass(
        Tolvane::UI::Library::ItemBox::greyUss));

    Tap(cell->ItemImg());
    auto* tip = GlobalUI::Tooltip();
    ASSERT_TRUE(tip->IsShown());
    EXPECT_EQ(tip->TitleLabel().Text(), first.Name);
    EXPECT_EQ(tip->ContentLabel().Text().rfind("神器1级属性:<br>", 0), 0u);
    // Longer than the heading alone, so at least some attribute text follows it.
    EXPECT_GT(tip->ContentLabel().Text().size(), std::string("神器1级属性:<br>").size());
    // The scroller is moved directly, without a drag, so scrolling itself must hide the tooltip
    // and not merely a press elsewhere.
    catalogue->scrollView->VerticalScroller().SetValue(10);
    EXPECT_FALSE(tip->IsShown());
}

TEST_F(ModalsTest, InformationTabsShowTheStateAtOpeningAndRestOnWholeRows) {
    ledger->IncreaseDiamond(42);
    // 3 * 3600 + 25 * 60 + 7 is 12307 seconds, shown below as 3 hours, 25 minutes and 7 seconds.
    GameData::Record().PlayTime = 3 * 3600 + 25 * 60 + 7;
    Tap(LeftButton("InfoBtn"));
    EXPECT_EQ(info->infoTextDict.at("Attribute/Diamond")->ValueText(), std::to_string(GameData::Player().Diamond));
    EXPECT_EQ(info->infoTextDict.at("Record/PlayTime")->ValueText(), "3小时25分钟7秒");
    EXPECT_EQ(info->infoTextDict.at("DamageMultiplier")->ValueText().substr(0, 1), "+");
    ASSERT_EQ(info->tabButtons.size(), 3u);
    EXPECT_TRUE(info->tabPanels[0]->Displayed());
    EXPECT_FALSE(info->tabPanels[1]->Displayed());

    ledger->IncreaseDiamond(8);  // a snapshot: the open tab does not follow
    EXPECT_NE(info->infoTextDict.at("Attribute/Diamond")->ValueText(), std::to_string(GameData::Player().Diamond));
    Tap(*info->tabButtons[1]);
    EXPECT_EQ(info->currentTabIndex, 1);
    EXPECT_TRUE(info->tabButtons[1]->HasClass(InfoModal::tabBtnSelectedUss));
    EXPECT_FALSE(info->tabButtons[0]->HasClass(InfoModal::tabBtnSelectedUss));
    EXPECT_FALSE(info->tabPanels[0]->Displayed());
    // Switching tabs takes a new snapshot of the first tab's values too, although that tab is now
    // hidden.
    EXPECT_EQ(info->infoTextDict.at("Attribute/Diamond")->ValueText(), std::to_string(GameData::Player().Diamond));

    // The affix list is longer than its view: at rest it never shows a row cut in half.
    auto* view = static_cast<engine::ui::ScrollView*>(info->tabPanels[1]);
    Panel().Layout();
    const float row = info->infoTextDict.at("DamageMultiplier")->Height();
    EXPECT_FLOAT_EQ(row, view->SnapInterval());
    const float viewport = view->Viewport()->Height();
    // Whole rows at rest need two things: offsets on multiples of the row height, and a view that
    // is itself a whole number of rows high.
    EXPECT_FLOAT_EQ(std::fmod(viewport, row), 0.f) << viewport;
    // The list must overflow its view, or the drags below could not move it and would prove
    // nothing.
    ASSERT_GT(view->VerticalScroller().HighValue(), 0.f);
    // The drags add up, each starting where the last one came to rest, and they go both ways.
    // Whatever their length, the offset must settle on a multiple of the row height.
    for (float dy : {-130.f, -37.f, 61.f}) {
        Drag(*view, dy);
        const float offset = view->ScrollOffset().y;
        EXPECT_NEAR(std::fmod(offset, row), 0.f, 0.5f) << dy << " -> " << offset;
    }
}

TEST_F(ModalsTest, Screenshots) {
    ledger->IncreaseDiamond(320);
    // Two owned artifacts among the others put both coloured and grey cells into the catalogue
    // picture.
    GameData::Player().ArtifactData[1] = 3;
    GameData::Player().ArtifactData[4] = 1;
    Tap(LeftButton("ConfigBtn"));
    config->giftInput->SetValue("WELCOME");
    // A store account's id makes a long support ID: the field clips it.
    config->idInput->SetValueWithoutNotify(ConfigModal::SupportId("c2f0a9d1-store-4b7e-9a61-0d3e5f7a8b9c"));
    Screenshot("modal-settings.png");
    Tap(*config->guideBtn);
    Screenshot("modal-guide.png");
    Tap(guide->BtnConfirm());
    Tap(config->BtnConfirm());
    Tap(LeftButton("InfoBtn"));
    Screenshot("modal-info.png");
    Tap(*info->tabButtons[1]);
    Screenshot("modal-info-affixes.png");
    Tap(info->BtnConfirm());
    catalogue->Show();
    Frames(20);
    // Leaves the tooltip open, so that it appears in the picture.
    Tap(catalogue->artifactDict.at(1)->ItemImg());
    Screenshot("modal-artifacts.png");
}

}  // namespace
