/*
 * Connects the mixer to the default audio device: SDL calls back when it needs samples and the
 * mixer fills the buffer. Opening starts the audio subsystem, then the device, then playback, and
 * a failed step undoes the earlier ones. The destructor must close the device before it quits the
 * subsystem.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundSynth.h"

namespace pw {
namespace {

void Pull(void*, Uint8* stream, int bytes) {
    // SDL counts the buffer in bytes, the mixer in samples: 2048 bytes are 512 mono floats.
    AudioMixer::Instance().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = Pull;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = std::string("cannot open the audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    AudioMixer::Instance().SetOutputAttached(true);
    // SDL opens devices paused, so no callback runs before the mixer knows of its output.
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(device_);
    AudioMixer::Instance().SetOutputAttached(false);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace pw
