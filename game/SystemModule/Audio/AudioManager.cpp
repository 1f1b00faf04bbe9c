/*
 * Sets up four audio sources, loads the clips and plays them. Music loops on its own source, while
 * the effects are one-shots spread over three others, so the pitch set for equipment upgrades does
 * not touch the rest. Starting music goes through FadeInMusic, which drives the volume with a
 * tween held in fade_.
 */
#include "SystemModule/Audio/AudioManager.h"

#include <random>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/tween/Tweens.h"

void AudioManager::OnCreate() {
    Singleton<AudioManager>::OnCreate();
    engine::Audio::Open();  // silent when there is no device
    musicSrc.loop = true;
    for (engine::AudioSource* s : {&seSrc, &takeItemSESrc, &lvUpEquipSESrc})
        s->loop = false;
    for (engine::AudioSource* s : {&musicSrc, &seSrc, &takeItemSESrc, &lvUpEquipSESrc})
        s->playOnAwake = false;
}

void AudioManager::LoadClips(std::string_view folder) {
    engine::Audio::Open();
    // Folder and name are joined without a separator, so folder needs its trailing slash: "Audio/"
    // + "Cure".
    const std::string f(folder);
    const std::pair<Clip*, const char*> clips[] = {
        {&music1, "music1"},
        {&PaySuccess, "PaySuccess"},
        {&PayFail, "PayFail"},
        {&Cure, "Cure"},
        {&Reincarnation, "Reincarnation"},
        {&BtnConfirm, "BtnConfirm"},
        {&BtnConfirm2, "BtnConfirm2"},
        {&BtnCancel, "BtnCancel"},
        {&BtnCancel2, "BtnCancel2"},
        {&LevelUp, "LevelUp"},
        {&RestoreEnergy, "RestoreEnergy"},
        {&BreakThrough, "BreakThrough"},
        {&BubbleBroken, "BubbleBroken"},
        {&Impact, "Impact"},
        {&TakeCoin, "TakeCoin"},
        {&TakeSoul, "TakeSoul"},
    };
    for (auto& [clip, name] : clips)
        *clip = engine::AudioClip::Load(f + name);
}

void AudioManager::PlayLvUpEquipSE(float pitch) {
    lvUpEquipSESrc.SetPitch(pitch);
    lvUpEquipSESrc.PlayOneShot(PaySuccess);
}

void AudioManager::PlayRandomSE(const std::vector<Clip>& clips) {
    if (clips.empty()) return;
    static std::mt19937 rng{std::random_device{}()};
    // The bounds are inclusive, hence size - 1; on an empty list that would wrap, which the early
    // return rules out.
    std::uniform_int_distribution<std::size_t> pick(0, clips.size() - 1);
    seSrc.PlayOneShot(clips[pick(rng)]);
}

void AudioManager::FadeInBegin(float volume) {
    // Not yet the volume to be heard: FadeInMusic reads it as the target of the fade.
    musicSrc.SetVolume(volume);
    FadeInMusic(music1);
}

void AudioManager::FadeInMusic(const Clip& clip) {
    // Read before the volume drops to 0, or the fade would have nothing to climb to.
    const float target = musicSrc.Volume();
    musicSrc.SetVolume(0);
    musicSrc.clip = clip;
    musicSrc.Play();
    // Two live tweens would both write the music volume, so the old one ends first.
    if (fade_) fade_->Kill();
    fade_ = engine::Tweens::To([this] { return musicSrc.Volume(); },
                               [this](float v) { musicSrc.SetVolume(v); }, target, fadeTime);
    fade_->SetEase(engine::Ease::Linear).SetTarget(this);
}

void AudioManager::ChangeSEVolume(float volume) {
    for (engine::AudioSource* s : {&seSrc, &takeItemSESrc, &lvUpEquipSESrc})
        s->SetVolume(volume);
}
