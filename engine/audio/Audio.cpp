/*
 * Opens and closes the SDL_mixer device and keeps process-wide state: the format the device
 * reports and an owner id for each mixer channel. Sources set the id when a sound starts, and the
 * finish callback puts it back to 0. While the device is closed, the format getters return 0.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <array>
#include <atomic>

namespace engine {
namespace {

struct Device {
    bool open = false;
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
};

Device& TheDevice() {
    static Device d;
    return d;
}

// Written from the mixer's thread when a channel finishes.
std::array<std::atomic<std::uint32_t>, Audio::kChannels>& Owners() {
    static std::array<std::atomic<std::uint32_t>, Audio::kChannels> owners{};
    return owners;
}

// Also runs when a channel is halted, not just at a natural end. SDL_mixer forbids calling its
// functions from this callback.
void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < Audio::kChannels) Owners()[channel] = 0;
}

}  // namespace

bool Audio::Open() {
    Device& d = TheDevice();
    if (d.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("no audio ({}); running silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        spdlog::warn("cannot open the audio device ({}); running silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may settle on another rate or channel count than requested, so lengths and
    // resampling must use these values.
    Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
    Mix_AllocateChannels(kChannels);
    for (auto& o : Owners())
        o = 0;
    Mix_ChannelFinished(OnChannelFinished);
    d.open = true;
    return true;
}

void Audio::Close() {
    Device& d = TheDevice();
    if (!d.open) return;
    // Halting comes while the callback is still registered, so the owners of playing channels are
    // reset.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d = Device{};
}

bool Audio::IsOpen() {
    return TheDevice().open;
}
int Audio::Frequency() {
    return TheDevice().frequency;
}
int Audio::ChannelCount() {
    return TheDevice().channels;
}
std::uint16_t Audio::Format() {
    return TheDevice().format;
}

std::uint32_t Audio::ChannelOwner(int channel) {
    return channel >= 0 && channel < kChannels ? Owners()[channel].load() : 0;
}

void Audio::SetChannelOwner(int channel, std::uint32_t owner) {
    if (channel >= 0 && channel < kChannels) Owners()[channel] = owner;
}

}  // namespace engine
