#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Debug.h"

namespace pw {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    const AudioClipPtr found = AudioMixer::Instance().Clip(clip);
    if (!found) {
        Debug::LogWarning("AudioSource on " + Name() + ": no sound named '" + clip + "'");
        return;
    }
    AudioMixer::Instance().Play(found, volume);
}

} // namespace pw
