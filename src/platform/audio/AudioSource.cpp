#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"

namespace pw {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() { AudioMixer::Instance().Play(clip, volume); }

} // namespace pw
