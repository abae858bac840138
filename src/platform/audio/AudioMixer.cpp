#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/SoundSynth.h"

namespace pw {
namespace {

// Enough for a burst of clicks; older sounds give way to new ones beyond it.
constexpr std::size_t kMaxVoices = 16;

} // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

void AudioMixer::LoadDefaultClips() {
    AddClip(SoundSynth::Click());
    AddClip(SoundSynth::Pop());
    AddClip(SoundSynth::Whoosh());
}

void AudioMixer::AddClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    clips_[shared->name] = std::move(shared);
}

AudioClipPtr AudioMixer::Clip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

void AudioMixer::Play(const AudioClipPtr& clip, float volume) {
    if (!clip || clip->samples.empty()) return;
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back(Voice{clip, 0, std::clamp(volume, 0.0f, 1.0f)});
}

void AudioMixer::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::Volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

int AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& samples = v.clip->samples;
        const std::size_t n = std::min<std::size_t>(frames, samples.size() - v.position);
        const float gain = v.volume * volume_;
        for (std::size_t i = 0; i < n; ++i) out[i] += samples[v.position + i] * gain;
        v.position += n;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

} // namespace pw
