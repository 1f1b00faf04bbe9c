/*
 * Measures the shipped sound files to keep effects about equally loud and the music free of gaps.
 * Read turns a WAV file into samples from -1 to 1, and GatedLoudness reduces them to one figure in
 * decibels that leaves out silence and quiet tails. The effects are compared with one reference
 * hit, while the music is scanned as a loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

// The synthesised sounds as they ship: one loudness for the effects, music that never drops out.
namespace {

struct Wav {
    int rate = 0;
    std::vector<double> samples;
};

// Reads the rate at its place in the usual header, then walks the chunks until it finds "data".
// Samples are taken as 16-bit values in the machine's byte order.
Wav Read(const std::string& name) {
    const auto bytes = engine::Resources::ReadBytes("Audio/" + name + ".wav");
    Wav w;
    auto u32 = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    w.rate = static_cast<int>(u32(24));
    // The first chunk follows the 12-byte RIFF header, and each has an 8-byte head of name and
    // size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // The second limit stops at the end of the file when the chunk claims more bytes than
            // there are.
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2) {
                std::int16_t s;
                std::memcpy(&s, bytes.data() + i, 2);
                w.samples.push_back(s / 32768.0);
            }
            break;
        }
        at += 8 + size;
    }
    return w;
}

double Db(double power) {
    // The floor turns pure silence into -120 dB, where the logarithm of 0 would be minus infinity.
    return 10 * std::log10(std::max(power, 1e-12));
}

// Mean power of the 50 ms blocks within 20 dB of the loudest, in dB.
double GatedLoudness(const Wav& w) {
    const std::size_t block = w.rate / 20;
    std::vector<double> power;
    for (std::size_t i = 0; i < w.samples.size(); i += block) {
        const std::size_t end = std::min(w.samples.size(), i + block);
        double sum = 0;
        for (std::size_t j = i; j < end; ++j)
            sum += w.samples[j] * w.samples[j];
        // Divided by its own length, since the last block may be shorter than the others.
        power.push_back(sum / double(end - i));
    }
    // A hundredth of the power is 20 dB down. The loudest block always passes, so the division
    // below has n of at least 1; there must be at least one sample.
    const double gate = *std::max_element(power.begin(), power.end()) * 0.01;
    double sum = 0;
    int n = 0;
    for (double p : power) {
        if (p >= gate) sum += p, ++n;
    }
    return Db(sum / n);
}

TEST(SoundLevels, EffectsShareOneLoudness) {
    // The refusal buzz heard on every tap without energy must not stand out over the hits.
    const double reference = GatedLoudness(Read("SwordHit1"));
    for (const char* name : {"PayFail", "PaySuccess", "SwordHit2", "SwordHit3", "TakeCoin", "TakeSoul", "Impact", "Shoot",
                             "BubbleBroken", "RestoreEnergy", "Cure", "LevelUp", "BtnConfirm", "BtnCancel"}) {
        const Wav w = Read(name);
        ASSERT_FALSE(w.samples.empty()) << name;
        EXPECT_NEAR(GatedLoudness(w), reference, 1.5) << name;
        // Compares by magnitude, so a deep negative swing counts as a peak too.
        const double peak = std::abs(*std::max_element(w.samples.begin(), w.samples.end(),
                                                       [](double a, double b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LT(peak, 0.99) << name << " clips";
    }
}

TEST(SoundLevels, MusicNeverDropsOutAcrossTheLoop) {
    const Wav w = Read("music1");
    ASSERT_GT(w.samples.size(), static_cast<std::size_t>(w.rate));
    // Windows of 50 ms advance by half their length, so a gap falling across the edge of one lies
    // well inside the next.
    const std::size_t window = w.rate / 20, step = window / 2, n = w.samples.size();
    double quietest = 1e9;
    for (std::size_t start = 0; start < n; start += step) {
        double sum = 0;
        for (std::size_t i = 0; i < window; ++i) {
            const double s = w.samples[(start + i) % n];  // the window wraps where the loop does
            sum += s * s;
        }
        quietest = std::min(quietest, Db(sum / window));
    }
    // -40 dB is a mean power of 0.0001, or an amplitude of about 0.01 of full scale.
    EXPECT_GT(quietest, -40.0);
}

}  // namespace
