#pragma once

#include <string>
#include <string_view>

#include "Data/GameSetting.h"
#include "UI/Modal/ModalBaseController.h"
#include "engine/ui/ChangeEvent.h"
#include "engine/ui/RadioButtonGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"

namespace UI::Modal {

// The settings: music and effect volumes and the number display, applied at once and stored on close
// (and when the game goes away with the modal still open), the support ID with a copy button, gift
// codes, the guide, and the cloud copy of the save up and down.
class ConfigModal : public ModalBaseController<ConfigModal> {
public:
    static constexpr const char* kDocument = "ConfigModal";

    static constexpr std::string_view copiedText = "复制ID成功";
    static constexpr std::string_view blankCodeText = "请填写正确的礼包码";
    static constexpr std::string_view giftTitle = "礼包兑换成功";
    static constexpr std::string_view uploadedText = "上传存档至云端成功";
    static constexpr std::string_view uploadText = "上传存档";
    static constexpr std::string_view uploadingText = "上传中…";
    static constexpr std::string_view uploadFailedText = "上传存档失败，请稍后重试";
    static constexpr std::string_view downloadTitle = "下载存档";
    static constexpr std::string_view downloadQuestion = "云端存档将替换本机的游戏进度，确定下载吗？";
    static constexpr std::string_view downloadingText = "正在载入云端存档";
    static constexpr std::string_view noCloudSaveText = "云端还没有存档";
    static constexpr std::string_view downloadFailedText = "下载存档失败，请稍后重试";

    // Scene set-up: the document (sort order above the main screen, below the shared popups) and
    // this component on owner.
    static ConfigModal* AddTo(engine::GameObject& owner, int sortOrder = 50);

    // The player id sealed with the build's support-ID key and IV from the settings file.
    static std::string SupportId(std::string_view playerId);

    std::string ModalName() const override { return "ConfigModal"; }
    void BtnConfirmClick() override;

    void BGMVolumeChange(const engine::ui::ChangeEvent<float>& e);
    void SEVolumeChange(const engine::ui::ChangeEvent<float>& e);
    void DigitalDisplayChange(const engine::ui::ChangeEvent<int>& e);
    void GiftBtnClick();
    void IdCopyBtnClick();
    void UploadDataBtnClick();
    void downloadDataBtnClick();
    void CloudUploadSuccess();

    // Writes the settings when something changed since the last write.
    void SaveSettings();

    Data::GameSetting gameSetting;
    engine::ui::Slider* bgmSlider = nullptr;
    engine::ui::Slider* seSlider = nullptr;
    engine::ui::RadioButtonGroup* digitalDisplay = nullptr;
    engine::ui::TextField* giftInput = nullptr;
    engine::ui::Button* giftBtn = nullptr;
    engine::ui::TextField* idInput = nullptr;
    engine::ui::Button* idCopyBtn = nullptr;
    engine::ui::Button* guideBtn = nullptr;
    engine::ui::Button* uploadDataBtn = nullptr;
    engine::ui::Button* downloadDataBtn = nullptr;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    void Toast(std::string_view text);
    void Download();
    void EndUpload();

    bool dirty_ = false;
    bool downloading_ = false;
    int uploadRound_ = 0;
    std::string supportId_;
    std::vector<std::pair<engine::ui::Button*, engine::ui::Signal<>::Id>> clicks_;
    engine::ui::Signal<const engine::ui::ChangeEvent<float>&>::Id bgmHandler_ = 0, seHandler_ = 0;
    engine::ui::Signal<const engine::ui::ChangeEvent<int>&>::Id displayHandler_ = 0;
    engine::ui::Signal<const engine::ui::ChangeEvent<std::string>&>::Id idHandler_ = 0;
};

}  // namespace UI::Modal
