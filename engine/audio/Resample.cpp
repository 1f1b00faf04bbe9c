/*
 * Changes pitch by linear interpolation: output frame f is taken from input position f * pitch, so
 * a higher pitch gives fewer frames. ResamplePcm checks the arguments and picks the sample type;
 * Linear then works on whole interleaved frames.
 */
#include "engine/audio/Resample.h"

#include <SDL_audio.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

template <typename Sample>
std::vector<std::uint8_t> Linear(std::span<const std::uint8_t> pcm, int channels, float pitch) {
    const std::size_t inFrames = pcm.size() / (sizeof(Sample) * channels);
    // Copying into typed storage avoids reading samples from a byte span that may be misaligned.
    // Bytes after the last whole frame are dropped.
    std::vector<Sample> in(inFrames * channels);
    std::memcpy(in.data(), pcm.data(), in.size() * sizeof(Sample));
    // 1000 input frames give 800 at pitch 1.25 and 2000 at pitch 0.5.
    const auto outFrames = static_cast<std::size_t>(std::floor(inFrames / static_cast<double>(pitch)));
    std::vector<Sample> out(outFrames * channels);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double src = f * static_cast<double>(pitch);
        const auto i0 = static_cast<std::size_t>(src);
        // The last frame has no successor and blends with itself. At pitch 0.5, f = 3 gives src
        // 1.5, an even mix of frames 1 and 2 if frame 2 exists.
        const std::size_t i1 = i0 + 1 < inFrames ? i0 + 1 : i0;
        const double frac = src - i0;
        for (int c = 0; c < channels; ++c) {
            const double v = in[i0 * channels + c] * (1.0 - frac) + in[i1 * channels + c] * frac;
            if constexpr (std::is_integral_v<Sample>) {
                // The blend lies between two samples, so the rounded value fits the type.
                out[f * channels + c] = static_cast<Sample>(std::lround(v));
            } else {
                out[f * channels + c] = static_cast<Sample>(v);
            }
        }
    }
    std::vector<std::uint8_t> bytes(out.size() * sizeof(Sample));
    std::memcpy(bytes.data(), out.data(), bytes.size());
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ResamplePcm(std::span<const std::uint8_t> pcm, std::uint16_t format, int channels,
                                      float pitch) {
    // Written as a negation so that NaN is rejected too.
    if (!(pitch > 0.0f)) throw std::invalid_argument("pitch must be positive");
    if (channels <= 0) throw std::invalid_argument("no audio channels");
    switch (format) {
        case AUDIO_S16SYS:
            return Linear<std::int16_t>(pcm, channels, pitch);
        case AUDIO_F32SYS:
            return Linear<float>(pcm, channels, pitch);
        default:
            throw std::invalid_argument("cannot pitch audio format " + std::to_string(format));
    }
}

}  // namespace engine
