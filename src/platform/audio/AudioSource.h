#pragma once

#include <string>

#include "platform/runtime/Component.h"

namespace pw {

// A sound source on an object: plays its clip (by name, see SoundSynth) at its volume.
class AudioSource : public ComponentOf<AudioSource> {
public:
    std::string clip = "click";
    float volume = 1.0f;
    bool playOnAwake = false;

    void Awake() override;
    void Play();
};

} // namespace pw
