#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Pitch as the mixer lacks it: the clip is resampled so it plays `pitch` times faster and higher.
// pcm holds interleaved frames of `channels` samples in SDL audio `format` (AUDIO_S16SYS or AUDIO_F32SYS).
// Throws std::invalid_argument for any other format or a pitch that is not positive.
std::vector<std::uint8_t> ResamplePcm(std::span<const std::uint8_t> pcm, std::uint16_t format, int channels,
                                      float pitch);

}  // namespace engine
