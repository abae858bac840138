#include "platform/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace pw {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundSynth::kSampleRate), 0.0f);
}

float TimeOf(std::size_t sample) { return static_cast<float>(sample) / SoundSynth::kSampleRate; }

// A fixed-seed noise source, so that the sounds are the same on every run.
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

// Noise through a one-pole low-pass whose cut-off and loudness follow `shape` (0..1 over the clip),
// the breath of the inhale, the exhale and the swipe.
template <class Shape>
AudioClip Breath(std::string name, float seconds, float gain, std::uint32_t seed, Shape shape) {
    AudioClip clip{std::move(name), Silence(seconds)};
    float low = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const auto [cutoff, envelope] = shape(TimeOf(i) / seconds);
        low += cutoff * (Noise(seed) - low);
        clip.samples[i] = gain * low * envelope;
    }
    return clip;
}

// Bell-like notes one after another: a sine and its octave that fade quickly.
AudioClip Chime(std::string name, const std::vector<float>& notes, float step, float ring, float gain) {
    AudioClip clip{std::move(name), Silence(step * static_cast<float>(notes.size() - 1) + ring)};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const std::size_t start = static_cast<std::size_t>(step * static_cast<float>(n) * SoundSynth::kSampleRate);
        for (std::size_t i = start; i < clip.samples.size(); ++i) {
            const float t = TimeOf(i - start);
            const float tone = std::sin(kTwoPi * notes[n] * t) + 0.35f * std::sin(2.0f * kTwoPi * notes[n] * t);
            clip.samples[i] += gain * tone * std::exp(-t * 9.0f);
        }
    }
    return clip;
}

} // namespace

AudioClip SoundSynth::Click() {
    AudioClip clip{"click", Silence(0.045f)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = TimeOf(i);
        clip.samples[i] = 0.5f * std::sin(kTwoPi * 1800.0f * t) * std::exp(-t * 140.0f);
    }
    return clip;
}

AudioClip SoundSynth::Pop() {
    AudioClip clip{"pop", Silence(0.12f)};
    float phase = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = TimeOf(i);
        // A quick upward pitch sweep reads as a bubble popping.
        const float freq = 300.0f + 900.0f * (t / 0.12f);
        phase += kTwoPi * freq / kSampleRate;
        clip.samples[i] = 0.6f * std::sin(phase) * std::exp(-t * 35.0f);
    }
    return clip;
}

AudioClip SoundSynth::Whoosh() {
    return Breath("whoosh", 0.5f, 0.9f, 12345u, [](float x) {
        const float envelope = std::sin(std::numbers::pi_v<float> * x);
        return std::pair{0.02f + 0.18f * envelope, envelope};
    });
}

AudioClip SoundSynth::Pour() {
    // Liquid glugs: short bubbles of falling pitch, a little irregular in time.
    AudioClip clip{"pour", Silence(0.9f)};
    std::uint32_t state = 777u;
    float start = 0.0f;
    while (start < 0.8f) {
        const float pitch = 520.0f + 180.0f * Noise(state);
        const std::size_t first = static_cast<std::size_t>(start * kSampleRate);
        float phase = 0.0f;
        for (std::size_t i = first; i < clip.samples.size() && TimeOf(i - first) < 0.09f; ++i) {
            const float t = TimeOf(i - first);
            phase += kTwoPi * pitch * (1.0f - 2.5f * t) / kSampleRate;
            clip.samples[i] += 0.35f * std::sin(phase) * std::exp(-t * 40.0f);
        }
        start += 0.11f + 0.04f * Noise(state);
    }
    return clip;
}

AudioClip SoundSynth::Inhale() {
    // A breath drawn in: brighter and louder as the lungs fill.
    return Breath("inhale", 1.4f, 0.7f, 4242u, [](float x) {
        const float envelope = std::min(1.0f, x * 3.0f) * (1.0f - std::pow(x, 6.0f));
        return std::pair{0.03f + 0.12f * x, 0.6f * envelope};
    });
}

AudioClip SoundSynth::Cough() {
    // Three rough bursts, each a thump of low noise.
    AudioClip clip{"cough", Silence(0.8f)};
    std::uint32_t state = 99u;
    float low = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = TimeOf(i);
        const float local = std::fmod(t, 0.26f);
        const float burst = t < 0.78f ? std::exp(-local * 18.0f) * std::min(1.0f, local * 200.0f) : 0.0f;
        low += 0.25f * (Noise(state) - low);
        clip.samples[i] = 0.9f * burst * (low + 0.3f * std::sin(kTwoPi * 140.0f * t));
    }
    return clip;
}

AudioClip SoundSynth::Exhale() {
    // A long breath out that starts strong and trails away.
    return Breath("exhale", 1.6f, 0.8f, 2024u, [](float x) {
        const float envelope = std::min(1.0f, x * 12.0f) * std::pow(1.0f - x, 1.5f);
        return std::pair{0.04f + 0.14f * (1.0f - x), envelope};
    });
}

AudioClip SoundSynth::Coins() { return Chime("coins", {1318.5f, 1975.5f}, 0.07f, 0.35f, 0.25f); }

AudioClip SoundSynth::LevelUp() { return Chime("levelup", {523.3f, 659.3f, 784.0f, 1046.5f}, 0.11f, 0.6f, 0.22f); }

AudioClip SoundSynth::Ambience() {
    // A soft chord with a slow swell; 4 s hold whole cycles of each partial and of the swell.
    constexpr float kSeconds = 4.0f;
    AudioClip clip{"ambience", Silence(kSeconds)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = TimeOf(i);
        const float swell = 0.75f + 0.25f * std::sin(kTwoPi * t / kSeconds);
        const float chord = std::sin(kTwoPi * 110.0f * t) + 0.6f * std::sin(kTwoPi * 165.0f * t) + 0.4f * std::sin(kTwoPi * 220.5f * t);
        clip.samples[i] = 0.06f * swell * chord;
    }
    return clip;
}

std::vector<AudioClip> SoundSynth::All() {
    return {Click(), Pop(), Whoosh(), Pour(), Inhale(), Cough(), Exhale(), Coins(), LevelUp(), Ambience()};
}

} // namespace pw
