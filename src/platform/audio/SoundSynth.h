#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace pw {

// The game's sounds, made from oscillators and noise at start-up so that no sound file has to ship:
// "click" (a button), "pop" (something appears), "whoosh" (a swipe), "pour" (liquid into the tank),
// "inhale", "cough", "exhale", "coins", "levelup" and "ambience" (the maps' quiet loop).
class SoundSynth final {
public:
    static constexpr int kSampleRate = 44100;

    static AudioClip Click();
    static AudioClip Pop();
    static AudioClip Whoosh();
    static AudioClip Pour();
    static AudioClip Inhale();
    static AudioClip Cough();
    static AudioClip Exhale();
    static AudioClip Coins();
    static AudioClip LevelUp();
    // Loops without a seam: every partial completes whole cycles over its length.
    static AudioClip Ambience();
    static std::vector<AudioClip> All();
};

} // namespace pw
