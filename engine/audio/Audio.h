#pragma once

#include <cstdint>

namespace engine {

// The mixer device. Without a usable device (no sound card, CI) the game runs silent: clips load as
// empty and every play does nothing, so nothing above this layer needs to know.
class Audio {
public:
    static constexpr int kChannels = 32;

    // Opens the device if it is not open; returns false (and stays silent) when it cannot.
    static bool Open();
    static void Close();
    static bool IsOpen();
    static bool IsSilent() { return !IsOpen(); }

    // Device format, valid while open.
    static int Frequency();
    static int ChannelCount();
    static std::uint16_t Format();

    // Which AudioSource started the sound on a mixer channel (0 when none); cleared when it ends.
    static std::uint32_t ChannelOwner(int channel);
    static void SetChannelOwner(int channel, std::uint32_t owner);
};

}  // namespace engine
