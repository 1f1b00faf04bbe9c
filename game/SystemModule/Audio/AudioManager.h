#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Core/Base/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

// The main scene's music and sound effects: one named play operation per game event, so the choice of
// clip and output stays here. Sources and clips are scene values; the volumes come from the settings.
class AudioManager : public Core::Base::Singleton<AudioManager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    engine::AudioSource musicSrc;
    engine::AudioSource seSrc;
    engine::AudioSource takeItemSESrc;
    engine::AudioSource lvUpEquipSESrc;

    Clip music1, PaySuccess, PayFail, Cure, Reincarnation, BtnConfirm, BtnConfirm2, BtnCancel, BtnCancel2,
        LevelUp, RestoreEnergy, BreakThrough, BubbleBroken, Impact, TakeCoin, TakeSoul;

    float fadeTime = 1.0f;

    // Scene set-up: every clip above from folder + its name ("Audio/PaySuccess").
    void LoadClips(std::string_view folder = "Audio/");

    void PlayPaySuccess() { seSrc.PlayOneShot(PaySuccess); }
    void PlayPayFail() { seSrc.PlayOneShot(PayFail); }
    void PlayCure() { seSrc.PlayOneShot(Cure); }
    void PlayReincarnation() { seSrc.PlayOneShot(Reincarnation); }
    void PlayLvUp() { seSrc.PlayOneShot(LevelUp); }
    void PlayRestoreEnergy() { seSrc.PlayOneShot(RestoreEnergy); }
    void PlayBubbleBroken() { seSrc.PlayOneShot(BubbleBroken); }
    void PlayImpact() { seSrc.PlayOneShot(Impact); }
    void PlayBtnConfirm() { seSrc.PlayOneShot(BtnConfirm2); }
    void PlayBtnCancel() { seSrc.PlayOneShot(BtnCancel2); }
    void PlayBtnClaim() { seSrc.PlayOneShot(BtnConfirm); }
    void PlayBtnBuy() { seSrc.PlayOneShot(BtnConfirm); }
    void PlayBtnCrafting() { seSrc.PlayOneShot(BtnConfirm); }
    void PlayBtnIdentify() { seSrc.PlayOneShot(BtnConfirm); }
    void PlayBtnTransfer() { seSrc.PlayOneShot(BtnConfirm); }
    void PlayTakeCoin() { takeItemSESrc.PlayOneShot(TakeCoin); }
    void PlayTakeSoul() { takeItemSESrc.PlayOneShot(TakeSoul); }
    void PlayTakeDiamond() { takeItemSESrc.PlayOneShot(TakeSoul); }
    void PlayTakeExp() { takeItemSESrc.PlayOneShot(TakeSoul); }
    void PlayTakeOriginalRunes() { takeItemSESrc.PlayOneShot(TakeSoul); }
    void PlayTakeRuneFragments() { takeItemSESrc.PlayOneShot(TakeSoul); }
    // At the pitch the last PlayLvUpEquipSE left on the source.
    void PlayBreakThrough() { lvUpEquipSESrc.PlayOneShot(BreakThrough); }
    void PlayLvUpEquipSE(float pitch);
    void PlaySE(const Clip& clip) { seSrc.PlayOneShot(clip); }
    void PlayTakeItemSE(const Clip& clip) { takeItemSESrc.PlayOneShot(clip); }
    // One of the clips, uniformly; callers pass at least one.
    void PlayRandomSE(const std::vector<Clip>& clips);

    void FadeInBegin(float volume);
    void FadeInMusic(const Clip& clip);
    // The player's choice wins over a fade still running.
    void ChangeMusicVolume(float volume) {
        if (fade_) fade_->Kill();
        musicSrc.SetVolume(volume);
    }
    float GetMusicVolume() const { return musicSrc.Volume(); }
    void ChangeSEVolume(float volume);
    float GetSEVolume() const { return seSrc.Volume(); }

protected:
    void OnCreate() override;

private:
    engine::TweenPtr fade_;
};
