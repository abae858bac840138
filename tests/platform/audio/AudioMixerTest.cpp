#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/SoundSynth.h"

using namespace pw;

TEST(AudioMixerTest, SynthesisedSoundsAreShortAndWithinRange) {
    for (const AudioClip& clip : {SoundSynth::Click(), SoundSynth::Pop(), SoundSynth::Whoosh()}) {
        ASSERT_FALSE(clip.samples.empty()) << clip.name;
        EXPECT_LT(clip.samples.size(), static_cast<std::size_t>(SoundSynth::kSampleRate)) << clip.name;
        float peak = 0;
        for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
        EXPECT_GT(peak, 0.05f) << clip.name << " is audible";
        EXPECT_LE(peak, 1.0f) << clip.name;
    }
}

TEST(AudioMixerTest, VoicesAddUpScaleByVolumeAndEnd) {
    AudioMixer& mixer = AudioMixer::Instance();
    mixer.StopAll();
    mixer.SetVolume(0.5f);
    auto clip = std::make_shared<const AudioClip>(AudioClip{"test", std::vector<float>(100, 0.4f)});
    mixer.Play(clip, 1.0f);
    mixer.Play(clip, 0.5f);
    std::vector<float> out(60);
    mixer.Mix(out.data(), 60);
    EXPECT_FLOAT_EQ(out[0], 0.5f * (0.4f + 0.2f));
    EXPECT_EQ(mixer.PlayingCount(), 2);
    mixer.Mix(out.data(), 60);
    EXPECT_FLOAT_EQ(out[39], 0.3f);
    EXPECT_FLOAT_EQ(out[40], 0.0f) << "the clip ended after 100 samples";
    EXPECT_EQ(mixer.PlayingCount(), 0);
    mixer.SetVolume(1.0f);
}
