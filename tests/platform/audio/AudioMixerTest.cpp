/*
 * Tests the mixer without a sound device by calling Mix by hand and comparing the samples it
 * writes. Clips of one constant level make the expected sums plain arithmetic. Other tests go
 * through the layers above: the synthesised sounds, the volume setting read when a game boots, and
 * a looping source that follows its object's visibility. The mixer is a process-wide singleton, so
 * the fixture sets attachment, volume and play counts before a test, and tests that leave voices
 * running have to stop them.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "screens/Game.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// The mixer as a device sees it: attached, at full volume, nothing playing; left detached after.
class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mixer.SetOutputAttached(true);
        mixer.SetVolume(1.0f);
        mixer.ResetPlayCounts();
    }
    void TearDown() override {
        mixer.SetOutputAttached(false);
        mixer.SetVolume(1.0f);
    }
    // With one level throughout, an output sample does not depend on the position in the clip,
    // only on which voices still play.
    static AudioClipPtr Constant(float level, std::size_t length) {
        return std::make_shared<const AudioClip>(AudioClip{"test", std::vector<float>(length, level)});
    }

    AudioMixer& mixer = AudioMixer::Instance();
};

} // namespace

TEST_F(AudioMixerTest, EverySoundOfTheGameIsSynthesisedAudibleAndWithinRange) {
    const std::vector<AudioClip> clips = SoundSynth::All();
    ASSERT_EQ(clips.size(), 10u);
    for (const AudioClip& clip : clips) {
        ASSERT_FALSE(clip.samples.empty()) << clip.name;
        // The limit is in seconds: 4 for the ambience loop, 2 for the other sounds.
        const float longest = clip.name == "ambience" ? 4.0f : 2.0f;
        EXPECT_LE(clip.samples.size(), static_cast<std::size_t>(longest * SoundSynth::kSampleRate)) << clip.name;
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << clip.name << " is audible";
        EXPECT_LE(peak, 1.0f) << clip.name;
        EXPECT_NE(mixer.Clip(clip.name), nullptr) << clip.name << " is ready by name";
    }
    const AudioClipPtr loop = mixer.Clip("ambience");
    // A loop's last sample is followed by its first, so a jump between them would be heard on each
    // pass.
    EXPECT_LT(std::fabs(loop->samples.back() - loop->samples.front()), 0.01f) << "the loop wraps without a click";
    EXPECT_LT(*std::max_element(loop->samples.begin(), loop->samples.end()), 0.2f) << "the maps' loop is quiet";
}

TEST_F(AudioMixerTest, VoicesAddUpScaleByVolumeAndEnd) {
    mixer.SetVolume(0.5f);
    const AudioClipPtr clip = Constant(0.4f, 100);
    mixer.Play(clip, 1.0f);
    mixer.Play(clip, 0.5f);
    std::vector<float> out(60);
    mixer.Mix(out.data(), 60);
    // The voices give 0.4 * 1 and 0.4 * 0.5, together 0.6, which the master volume of 0.5 halves
    // to 0.3.
    EXPECT_FLOAT_EQ(out[0], 0.5f * (0.4f + 0.2f));
    EXPECT_EQ(mixer.PlayingCount(), 2);
    mixer.Mix(out.data(), 60);
    // The second block covers samples 60 to 119 of the clip. Its sample 39 is number 99, the last
    // one, and sample 40 is already past the end.
    EXPECT_FLOAT_EQ(out[39], 0.3f);
    EXPECT_FLOAT_EQ(out[40], 0.0f) << "the clip ended after 100 samples";
    EXPECT_EQ(mixer.PlayingCount(), 0);
}

TEST_F(AudioMixerTest, ALoopWrapsUntilStoppedAndOutlivesABurstOfShortSounds) {
    const int loop = mixer.Play(Constant(0.1f, 50), 1.0f, true);
    ASSERT_NE(loop, AudioMixer::kNoVoice);
    // Silent clips take up voices without adding to the sum, so the output below is the loop's
    // level alone.
    for (int i = 0; i < 40; ++i) mixer.Play(Constant(0.0f, 1000), 1.0f);
    std::vector<float> out(120);
    mixer.Mix(out.data(), 120);
    // Sample 119 lies in the loop's third pass, as 119 = 2 * 50 + 19.
    EXPECT_FLOAT_EQ(out[119], 0.1f) << "still playing after more voices than the mixer holds";
    mixer.Stop(loop);
    mixer.Mix(out.data(), 120);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // The short sounds last 1000 samples and only 240 have been mixed, so survivors would play on
    // into later tests through the shared mixer.
    mixer.StopAll();
}

TEST_F(AudioMixerTest, WithoutADevicePlaysAreCountedButNothingIsQueued) {
    mixer.SetOutputAttached(false);
    EXPECT_EQ(mixer.Play("click"), AudioMixer::kNoVoice);
    EXPECT_EQ(mixer.Play("ambience", 1.0f, true), AudioMixer::kNoVoice);
    // The count goes up although no voice was given, which lets code be tested for its sounds on
    // machines without audio.
    EXPECT_EQ(mixer.PlayCount("click"), 1);
    EXPECT_EQ(mixer.PlayCount("ambience"), 1);
    EXPECT_EQ(mixer.PlayingCount(), 0) << "silent: nothing waits for a device that is not there";
}

// The "volume" setting of the data folder is the mixer's master volume from start-up.
TEST_F(AudioMixerTest, TheVolumeSettingAppliesAtStartAndStaysWithinRange) {
    const struct {
        const char* json;
        float volume;
    } cases[] = {{R"({"volume": 0.25})", 0.25f}, {"{}", 1.0f}};
    for (const auto& c : cases) {
        Engine::Instance().Reset();
        Resources::UnloadAll();
        TempDir dir;
        // The temporary stream closes at the end of this statement, so the settings are on disk
        // before the game boots.
        std::ofstream(dir.File("settings.json")) << c.json;
        // 0.5 is neither expected result, so a boot that left the volume alone would fail both
        // cases.
        mixer.SetVolume(0.5f);
        Game game(GameOptions{dir.Path(), "", 3u, /*consentGiven=*/true});
        std::string error;
        ASSERT_TRUE(game.Boot(&error)) << error;
        EXPECT_FLOAT_EQ(mixer.Volume(), c.volume) << c.json;
        game.Shutdown();
    }
    Resources::UnloadAll();
    // Values outside 0..1 are clamped to the nearer end: 3 becomes 1 and -1 becomes 0.
    for (const auto [asked, kept] : {std::pair{3.0f, 1.0f}, std::pair{-1.0f, 0.0f}}) {
        mixer.SetVolume(asked);
        EXPECT_FLOAT_EQ(mixer.Volume(), kept) << asked;
    }
}

// A screen's background loop: it plays while its object is shown and stops when it is hidden.
TEST_F(AudioMixerTest, ALoopingSourcePlaysWhileItsObjectIsShown) {
    Engine::Instance().Reset();
    GameObject& screen = GameObject::Create("Screen");
    // The fields are set in the callback because the source starts playing during AddComponent;
    // the count is already 1 right after it.
    screen.AddComponent<AudioSource>([](AudioSource& s) {
        s.clip = "ambience";
        s.loop = true;
        s.playOnAwake = true;
    });
    EXPECT_EQ(mixer.PlayCount("ambience"), 1);
    EXPECT_EQ(mixer.PlayingCount(), 1);
    screen.SetActive(false);
    EXPECT_EQ(mixer.PlayingCount(), 0);
    screen.SetActive(true);
    // Showing the screen again starts a new play instead of resuming the old voice, hence the
    // second count.
    EXPECT_EQ(mixer.PlayCount("ambience"), 2);
    GameObject::Destroy(&screen);
    // The check waits for one engine step, so the sound need not stop inside Destroy itself.
    Engine::Instance().Step(1.0f / 60.0f);
    EXPECT_EQ(mixer.PlayingCount(), 0) << "a destroyed screen leaves no loop behind";
    Engine::Instance().Reset();
}
