#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace pw {

// Plays clips on top of each other. The game thread starts sounds; the audio device's thread pulls
// mixed samples. Without an attached device (headless runs) every play is still counted, so tests can
// see which sounds the game asked for, but nothing is queued and nothing is heard.
class AudioMixer final {
public:
    // What Play returns for a sound that was not queued; Stop ignores it.
    static constexpr int kNoVoice = 0;

    // The one mixer, with the synthesised clips (SoundSynth) ready by name.
    static AudioMixer& Instance();

    void AddClip(AudioClip clip);
    AudioClipPtr Clip(const std::string& name) const;

    // Returns the voice's id, to stop a loop with; kNoVoice when nothing was queued.
    int Play(const AudioClipPtr& clip, float volume, bool loop = false);
    // By name; an unknown name is logged and plays nothing.
    int Play(const std::string& name, float volume = 1.0f, bool loop = false);
    void Stop(int voice);
    // Master volume 0..1 (the "volume" setting).
    void SetVolume(float volume);
    float Volume() const;
    // An audio device pulls samples: plays are queued only while one is attached.
    void SetOutputAttached(bool attached);
    int PlayingCount() const;
    // How often a clip of that name was asked to play since the last ResetPlayCounts.
    int PlayCount(const std::string& name) const;
    void ResetPlayCounts();
    // Fills `frames` mono samples, adding every playing clip; finished clips are dropped, loops wrap.
    void Mix(float* out, int frames);
    void StopAll();

private:
    AudioMixer();

    struct Voice {
        AudioClipPtr clip;
        std::size_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        int id = kNoVoice;
    };

    mutable std::mutex mutex_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::unordered_map<std::string, int> playCounts_;
    std::vector<Voice> voices_;
    float volume_ = 1.0f;
    bool outputAttached_ = false;
    int nextVoice_ = kNoVoice;
};

} // namespace pw
