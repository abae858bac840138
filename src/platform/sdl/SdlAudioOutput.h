#pragma once

#include <memory>
#include <string>

namespace pw {

// The audio device that plays the mixer: mono float samples at the synthesiser's rate. While it is
// open the mixer queues what the game plays; headless runs open none and stay silent.
class SdlAudioOutput final {
public:
    // Null (and the reason in `error`) when there is no audio device; the game then runs silent.
    static std::unique_ptr<SdlAudioOutput> Open(std::string* error);
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

private:
    explicit SdlAudioOutput(unsigned device) : device_(device) {}
    unsigned device_;
};

} // namespace pw
