/*
 * Plays clips on free mixer channels and finds them again by the owner id that Audio keeps per
 * channel. Start tags the channel it gets; SetVolume and Stop search for that tag and so reach
 * one-shots too, while Play and IsPlaying look only at mainChannel_.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {
namespace {
// Ids start at 1 because 0 marks a channel without an owner.
std::uint32_t NextSourceId() {
    static std::uint32_t next = 1;
    return next++;
}
int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!Audio::IsOpen()) return;
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        if (Audio::ChannelOwner(ch) == id_) Mix_Volume(ch, MixerVolume(volume_));
    }
}

int AudioSource::Start(AudioClip& c, int loops) {
    lastClip_ = c.Name();
    lastPitch_ = pitch_;
    // The pitch is fixed here by the choice of chunk, so a later SetPitch affects only the next
    // start.
    Mix_Chunk* chunk = Audio::IsOpen() ? c.Chunk(pitch_) : nullptr;
    if (!chunk) return -1;
    const int ch = Mix_PlayChannel(-1, chunk, loops);
    if (ch < 0) {
        spdlog::debug("no free mixer channel for {}", c.Name());
        return -1;
    }
    // Volume belongs to the channel and would otherwise carry over from the sound played there
    // before.
    Mix_Volume(ch, MixerVolume(volume_));
    Audio::SetChannelOwner(ch, id_);
    return ch;
}

void AudioSource::Play() {
    // The mixer reuses finished channels, so the owner check keeps this from cutting off another
    // source's sound.
    if (mainChannel_ >= 0 && Audio::ChannelOwner(mainChannel_) == id_) Mix_HaltChannel(mainChannel_);
    mainChannel_ = -1;
    if (!clip) return;
    mainChannel_ = Start(*clip, loop ? -1 : 0);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
    if (oneShot) Start(*oneShot, 0);
}

void AudioSource::Stop() {
    mainChannel_ = -1;
    if (!Audio::IsOpen()) return;
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        if (Audio::ChannelOwner(ch) == id_) Mix_HaltChannel(ch);
    }
}

bool AudioSource::IsPlaying() const {
    return mainChannel_ >= 0 && Audio::ChannelOwner(mainChannel_) == id_ && Mix_Playing(mainChannel_);
}

}  // namespace engine
