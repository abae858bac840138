/*
 * Keeps the named clips and the voices now sounding, and adds the voices up into an output buffer.
 * Play turns a clip into a voice, and each Mix call moves the voices on and drops those that have
 * ended. One mutex guards clips, voices, volume and counters, so playing and mixing can run on
 * different threads. No method calls another locking method while it holds the mutex, and new ones
 * must keep to that. Voices exist only while an output is attached.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

#include "platform/audio/SoundSynth.h"
#include "platform/runtime/Debug.h"

namespace pw {
namespace {

// Enough for a burst of clicks; older sounds give way to new ones beyond it.
constexpr std::size_t kMaxVoices = 16;

} // namespace

AudioMixer& AudioMixer::Instance() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::AudioMixer() {
    for (AudioClip& clip : SoundSynth::All()) AddClip(std::move(clip));
}

void AudioMixer::AddClip(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    std::lock_guard lock(mutex_);
    // Moving here does not spoil the key: shared gives up its pointer inside the assignment, after
    // its name has been read. A clip of the same name is replaced.
    clips_[shared->name] = std::move(shared);
}

AudioClipPtr AudioMixer::Clip(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

int AudioMixer::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->samples.empty()) return kNoVoice;
    std::lock_guard lock(mutex_);
    // Counted before the output is checked, so PlayCount also rises when nothing can be heard.
    ++playCounts_[clip->name];
    if (!outputAttached_) return kNoVoice;
    if (voices_.size() >= kMaxVoices) {
        // A loop is a screen's background and outlives any burst of short sounds.
        const auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        // Voices are appended as they start, so the first one that does not loop is the oldest. If
        // all 16 are loops, the oldest loop goes.
        voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
    }
    const int id = ++nextVoice_;
    voices_.push_back(Voice{clip, 0, std::clamp(volume, 0.0f, 1.0f), loop, id});
    return id;
}

int AudioMixer::Play(const std::string& name, float volume, bool loop) {
    // Clip has released the mutex by the time Play takes it again.
    const AudioClipPtr clip = Clip(name);
    if (!clip) {
        Debug::LogWarning("No sound named '" + name + "'");
        return kNoVoice;
    }
    return Play(clip, volume, loop);
}

void AudioMixer::Stop(int voice) {
    if (voice == kNoVoice) return;
    std::lock_guard lock(mutex_);
    // A voice that has already ended matches nothing, so a stale id does no harm.
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::SetVolume(float volume) {
    std::lock_guard lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::Volume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void AudioMixer::SetOutputAttached(bool attached) {
    std::lock_guard lock(mutex_);
    outputAttached_ = attached;
    // Without this, sounds cut off by detaching would carry on from the middle once an output is
    // attached again.
    if (!attached) voices_.clear();
}

int AudioMixer::PlayingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

int AudioMixer::PlayCount(const std::string& name) const {
    std::lock_guard lock(mutex_);
    const auto it = playCounts_.find(name);
    return it == playCounts_.end() ? 0 : it->second;
}

void AudioMixer::ResetPlayCounts() {
    std::lock_guard lock(mutex_);
    playCounts_.clear();
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& samples = v.clip->samples;
        const float gain = v.volume * volume_;
        for (int i = 0; i < frames && v.position < samples.size(); ++i) {
            out[i] += samples[v.position++] * gain;
            // Wrapping at once keeps a loop's position below the end, so the erase below never
            // removes it. With 3 samples and 5 frames it plays 0, 1, 2, 0, 1 and stops at position
            // 2.
            if (v.loop && v.position == samples.size()) v.position = 0;
        }
    }
    // Done after the loop, because erasing inside it would invalidate its iterators.
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->samples.size(); });
    // Limited once the sum is complete: two voices at 0.8 add up to 1.6 and come out as 1.
    // Clamping after each voice would make the result depend on their order.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

} // namespace pw
