/*
 * Plays a named clip through the mixer, remembering one voice id so that a new play replaces the
 * one before.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"

namespace pw {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    // A one-shot is left to ring out.
    if (loop) Stop();
}

void AudioSource::Play() {
    Stop();
    voice_ = AudioMixer::Instance().Play(clip, volume, loop);
}

void AudioSource::Stop() {
    AudioMixer::Instance().Stop(voice_);
    voice_ = AudioMixer::kNoVoice;
}

} // namespace pw
