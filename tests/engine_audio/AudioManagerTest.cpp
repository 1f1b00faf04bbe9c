/*
 * Drives AudioManager through its public operations and reads the result back from its audio
 * sources: last clip, pitch and volume. The fixture puts the component on a fresh object and loads
 * the clips before each test. Fades need time to pass, so those checks step engine frames, while
 * plain play calls are checked at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "SystemModule/Audio/AudioManager.h"
#include "engine/app/Frame.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "support/EngineReset.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The final 0 keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        audio->LoadClips();
    }
    void TearDown() override {
        ResetEngine();
        // Cached clips can hold mixer chunks, which SDL_mixer wants freed before the device is
        // closed, so the cache goes first.
        engine::AudioClip::ClearCache();
        engine::Audio::Close();
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, MusicFadesInFromSilenceToTheGivenVolume) {
    EXPECT_FALSE(audio->musicSrc.IsPlaying()) << "nothing sounds before an operation asks";
    audio->FadeInBegin(0.6f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.0f);
    EXPECT_EQ(audio->musicSrc.LastPlayedClip(), "Audio/music1");
    EXPECT_TRUE(audio->musicSrc.loop);
    // Five steps make 0.5 s and must land inside the fade; the six after them bring the total to
    // 1.1 s, when the target must be reached exactly.
    for (int i = 0; i < 5; ++i)
        engine::Frame::Step(0.1f);
    EXPECT_GT(audio->GetMusicVolume(), 0.0f);
    EXPECT_LT(audio->GetMusicVolume(), 0.6f);
    for (int i = 0; i < 6; ++i)
        engine::Frame::Step(0.1f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.6f);
}

TEST_F(AudioManagerTest, EffectVolumeSetsAllThreeEffectSources) {
    audio->ChangeSEVolume(0);
    EXPECT_EQ(audio->GetSEVolume(), 0.0f);
    EXPECT_EQ(audio->takeItemSESrc.Volume(), 0.0f);
    EXPECT_EQ(audio->lvUpEquipSESrc.Volume(), 0.0f);
    audio->ChangeMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
}

TEST_F(AudioManagerTest, BreakThroughPlaysAtTheLastLevelUpPitch) {
    audio->PlayLvUpEquipSE(1.5f);
    EXPECT_EQ(audio->lvUpEquipSESrc.LastPlayedClip(), "Audio/PaySuccess");
    // This call takes no pitch, so the 1.5 set by the level-up sound has to persist on the shared
    // source.
    audio->PlayBreakThrough();
    EXPECT_EQ(audio->lvUpEquipSESrc.LastPlayedClip(), "Audio/BreakThrough");
    EXPECT_FLOAT_EQ(audio->lvUpEquipSESrc.LastPlayedPitch(), 1.5f);
}

TEST_F(AudioManagerTest, EachOperationPlaysItsClipOnItsSource) {
    AudioManager& a = *audio;
    struct Case {
        std::function<void()> play;
        // A reference, so the clip is read from the live source after play() has run.
        const engine::AudioSource& source;
        const char* clip;
    };
    const Case cases[] = {
        {[&] { a.PlayBtnConfirm(); }, a.seSrc, "Audio/BtnConfirm2"},
        {[&] { a.PlayBtnCancel(); }, a.seSrc, "Audio/BtnCancel2"},
        {[&] { a.PlayBtnClaim(); }, a.seSrc, "Audio/BtnConfirm"},
        {[&] { a.PlayBtnTransfer(); }, a.seSrc, "Audio/BtnConfirm"},
        {[&] { a.PlayLvUp(); }, a.seSrc, "Audio/LevelUp"},
        {[&] { a.PlayTakeCoin(); }, a.takeItemSESrc, "Audio/TakeCoin"},
        {[&] { a.PlayTakeDiamond(); }, a.takeItemSESrc, "Audio/TakeSoul"},
        {[&] { a.PlayTakeRuneFragments(); }, a.takeItemSESrc, "Audio/TakeSoul"},
    };
    for (const auto& c : cases) {
        c.play();
        EXPECT_EQ(c.source.LastPlayedClip(), c.clip);
    }
}

TEST_F(AudioManagerTest, RandomEffectOfOneClipIsThatClip) {
    for (int i = 0; i < 5; ++i) {
        // A list of one leaves the random pick no choice, which makes the result predictable; the
        // repeats would expose an index that sometimes leaves the list.
        audio->PlayRandomSE({audio->Impact});
        EXPECT_EQ(audio->seSrc.LastPlayedClip(), "Audio/Impact");
    }
}

}  // namespace
