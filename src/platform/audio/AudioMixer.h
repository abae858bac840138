#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pw {

// Plays clips on top of each other. The game thread starts sounds; the audio device's thread pulls
// mixed samples. Without an audio device nothing is pulled and sounds simply end unheard.
class AudioMixer final {
public:
    static AudioMixer& Instance();

    // Makes the synthesised clips available by name.
    void LoadDefaultClips();
    void AddClip(AudioClip clip);
    AudioClipPtr Clip(const std::string& name) const;

    void Play(const AudioClipPtr& clip, float volume);
    // Master volume 0..1 (the "volume" setting).
    void SetVolume(float volume);
    float Volume() const;
    int PlayingCount() const;
    // Fills `frames` mono samples, adding every playing clip; finished clips are dropped.
    void Mix(float* out, int frames);
    void StopAll();

private:
    struct Voice {
        AudioClipPtr clip;
        std::size_t position = 0;
        float volume = 1.0f;
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::vector<Voice> voices_;
    float volume_ = 1.0f;
};

} // namespace pw
