#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// One output: a clip played with a volume and a pitch. Play restarts the source's own sound; one-shots
// overlap on free mixer channels. Volume changes reach the sounds still playing. Destroying the source
// ends its sounds.
class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;

    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch) { pitch_ = pitch > 0 ? pitch : pitch_; }
    float Pitch() const { return pitch_; }

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot);
    void Stop();
    bool IsPlaying() const;

    // The last clip this source was asked to play, and at which pitch, device or not.
    const std::string& LastPlayedClip() const { return lastClip_; }
    float LastPlayedPitch() const { return lastPitch_; }

private:
    int Start(AudioClip& c, int loops);

    std::uint32_t id_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    int mainChannel_ = -1;
    std::string lastClip_;
    float lastPitch_ = 1.0f;
};

}  // namespace engine
