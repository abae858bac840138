#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace pw {

// A sound source on an object: plays its clip (by name, see SoundSynth) at its volume.
class AudioSource : public ComponentOf<AudioSource> {
public:
    std::string clip = "click";
    float volume = 1.0f;
    // Plays again whenever the object is shown; a loop repeats until the object is hidden.
    bool playOnAwake = false;
    bool loop = false;

    void OnEnable() override;
    void OnDisable() override;
    void Play();
    void Stop();

private:
    int voice_ = 0;
};

} // namespace pw
