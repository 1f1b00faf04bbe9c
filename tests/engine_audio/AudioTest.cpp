/*
 * Tests the audio layer from sample data up to mixer channels. The resampling tests need no
 * device: they turn typed samples into raw bytes, pitch them and compare the output. The device
 * tests use SDL's dummy driver and look at SDL_mixer's channels directly to see what a source
 * really plays. One of them makes opening fail, to show that clips and sources keep working
 * without sound.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Resample.h"

namespace {

using engine::Audio;
using engine::AudioClip;
using engine::AudioSource;

// Copies the samples' object representation, so the bytes are in native order, as the AUDIO_S16SYS
// and AUDIO_F32SYS formats expect.
template <typename T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& v) {
    std::vector<std::uint8_t> b(v.size() * sizeof(T));
    std::memcpy(b.data(), v.data(), b.size());
    return b;
}

// The inverse of Bytes. The size must be a multiple of sizeof(T), since the element count is
// rounded down but all bytes are copied.
template <typename T>
std::vector<T> Samples(const std::vector<std::uint8_t>& b) {
    std::vector<T> v(b.size() / sizeof(T));
    std::memcpy(v.data(), b.data(), b.size());
    return v;
}

TEST(Resample, PitchChangesLengthAndInterpolates) {
    struct Case {
        float pitch;
        std::vector<std::int16_t> expected;
    };
    const std::vector<std::int16_t> ramp = {0, 100, 200, 300, 400, 500, 600, 700};
    // Output sample i is read at position i * pitch. At 1.5 the positions are 0, 1.5, 3, 4.5 and
    // 6, giving 150 halfway between 100 and 200. At 0.5 the last position is 7.5, which has no
    // right neighbour, so the final 700 is held.
    const std::vector<Case> cases = {
        {1.0f, ramp},
        {2.0f, {0, 200, 400, 600}},
        {1.5f, {0, 150, 300, 450, 600}},
        {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
    };
    for (const auto& c : cases) {
        const auto out = Samples<std::int16_t>(engine::ResamplePcm(Bytes(ramp), AUDIO_S16SYS, 1, c.pitch));
        EXPECT_EQ(out, c.expected) << "pitch " << c.pitch;
    }
}

TEST(Resample, KeepsStereoChannelsApartInFloat) {
    const std::vector<float> lr = {0.f, 1.f, 0.5f, -1.f, 1.f, 0.f, 0.5f, 1.f};  // 4 frames, L ramps, R jumps
    // Pitch 2 keeps frames 0 and 2, the pairs (0, 1) and (1, 0). Stepping by single samples
    // instead of frames would mix left with right.
    const auto out = Samples<float>(engine::ResamplePcm(Bytes(lr), AUDIO_F32SYS, 2, 2.0f));
    EXPECT_EQ(out, (std::vector<float>{0.f, 1.f, 1.f, 0.f}));
}

TEST(Resample, RefusesWhatItCannotPitch) {
    const std::vector<std::uint8_t> pcm(16, 0);
    EXPECT_THROW(engine::ResamplePcm(pcm, AUDIO_U8, 1, 1.5f), std::invalid_argument);
    EXPECT_THROW(engine::ResamplePcm(pcm, AUDIO_S16SYS, 1, 0.0f), std::invalid_argument);
}

class AudioDevice : public ::testing::Test {
protected:
    // ctest is meant to set this already; a test run by hand must not reach for a sound card either.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void TearDown() override {
        AudioClip::ClearCache();
        Audio::Close();
    }
};

TEST_F(AudioDevice, WithoutADeviceEverythingRunsSilent) {
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = was ? was : "";
    Audio::Close();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::Open());
    // The driver is put back before the remaining checks. The check above is an EXPECT, so a
    // failure there still reaches this restore.
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");

    auto clip = AudioClip::Load("Audio/TakeCoin");
    EXPECT_TRUE(clip->IsSilent());
    // A silent source still records its volume and last clip, so callers can read them as usual;
    // only IsPlaying shows that nothing sounds.
    AudioSource src;
    src.clip = clip;
    src.SetPitch(1.5f);
    src.Play();
    src.PlayOneShot(clip);
    src.SetVolume(0.3f);
    EXPECT_FALSE(src.IsPlaying());
    EXPECT_EQ(src.LastPlayedClip(), "Audio/TakeCoin");
    EXPECT_FLOAT_EQ(src.Volume(), 0.3f);
}

TEST_F(AudioDevice, MissingSoundNamesItsPath) {
    Audio::Open();
    try {
        AudioClip::Load("Audio/NoSuchSound");
        // FAIL records the failure and returns, so by default it does not end up in the catch
        // below.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Audio/NoSuchSound"), std::string::npos);
    }
}

TEST_F(AudioDevice, SourceVolumeReachesItsPlayingSoundsAndStopsWithIt) {
    ASSERT_TRUE(Audio::Open()) << "the dummy driver should give a device";
    auto music = AudioClip::Load("Audio/music1");
    ASSERT_FALSE(music->IsSilent());
    auto src = std::make_unique<AudioSource>();
    src->clip = music;
    src->loop = true;
    src->SetVolume(1.0f);
    src->Play();
    src->PlayOneShot(music);  // long clips, so nothing ends while the test looks
    ASSERT_TRUE(src->IsPlaying());

    AudioSource other;
    other.SetVolume(1.0f);
    other.PlayOneShot(AudioClip::Load("Audio/Reincarnation"));

    src->SetVolume(0.5f);
    int ours = 0;
    for (int ch = 0; ch < Audio::kChannels; ++ch) {
        if (!Mix_Playing(ch)) continue;
        // Chunks are compared by address, which relies on repeated loads of one path giving the
        // same chunk. Any other playing chunk counts as belonging to src.
        const bool mine = Mix_GetChunk(ch) != AudioClip::Load("Audio/Reincarnation")->Chunk();
        // A volume of -1 only queries the channel. Source volume 0.5 maps to half of
        // MIX_MAX_VOLUME, while the other source stays at full.
        EXPECT_EQ(Mix_Volume(ch, -1), mine ? MIX_MAX_VOLUME / 2 : MIX_MAX_VOLUME) << "channel " << ch;
        ours += mine;
    }
    EXPECT_EQ(ours, 2);

    // Destroying the source must stop both its looping sound and its one-shot.
    src.reset();
    int still = 0;
    for (int ch = 0; ch < Audio::kChannels; ++ch)
        still += Mix_Playing(ch);
    EXPECT_EQ(still, 1) << "only the other source's sound is left";
}

TEST_F(AudioDevice, PitchedClipIsShorter) {
    ASSERT_TRUE(Audio::Open());
    auto clip = AudioClip::Load("Audio/PaySuccess");
    const Uint32 plain = clip->Chunk(1.0f)->alen;
    const Uint32 high = clip->Chunk(1.5f)->alen;
    // Playing 1.5 times faster needs about 0.667 of the bytes; the tolerance absorbs rounding to
    // whole samples.
    EXPECT_NEAR(static_cast<double>(high) / plain, 1.0 / 1.5, 0.01);
    EXPECT_EQ(clip->Chunk(1.5f), clip->Chunk(1.501f)) << "one resampled copy per pitch step";
}

}  // namespace
