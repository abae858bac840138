#include "platform/audio/SoundSynth.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace pw {
namespace {

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(seconds * SoundSynth::kSampleRate), 0.0f);
}

// A fixed-seed noise source, so that the sounds are the same on every run.
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

} // namespace

AudioClip SoundSynth::Click() {
    AudioClip clip{"click", Silence(0.045f)};
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        clip.samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 1800.0f * t) * std::exp(-t * 140.0f);
    }
    return clip;
}

AudioClip SoundSynth::Pop() {
    AudioClip clip{"pop", Silence(0.12f)};
    float phase = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // A quick upward pitch sweep reads as a bubble popping.
        const float freq = 300.0f + 900.0f * (t / 0.12f);
        phase += 2.0f * std::numbers::pi_v<float> * freq / kSampleRate;
        clip.samples[i] = 0.6f * std::sin(phase) * std::exp(-t * 35.0f);
    }
    return clip;
}

AudioClip SoundSynth::Whoosh() {
    AudioClip clip{"whoosh", Silence(0.5f)};
    std::uint32_t state = 12345u;
    float low = 0.0f;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float envelope = std::sin(std::numbers::pi_v<float> * t / 0.5f);
        // Low-passed noise whose cut-off rises and falls with the envelope.
        const float k = 0.02f + 0.18f * envelope;
        low += k * (Noise(state) - low);
        clip.samples[i] = 0.9f * low * envelope;
    }
    return clip;
}

} // namespace pw
