#pragma once

#include "platform/audio/AudioClip.h"

namespace pw {

// The game's few interface sounds, made from oscillators and noise at start-up so that no sound file
// has to ship: "click" (a button), "pop" (something appears), "whoosh" (a cloud, a swipe).
class SoundSynth final {
public:
    static constexpr int kSampleRate = 44100;

    static AudioClip Click();
    static AudioClip Pop();
    static AudioClip Whoosh();
};

} // namespace pw
