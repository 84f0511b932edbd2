#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/ToneMixer.h"

namespace desktop {

// The desktop's speakers: an SDL2 audio device fed by a ToneMixer installed as the engine's audio back end.
// A clip plays the WAV file "<resources>/<clip name>.wav" when there is one, else its generated tone.
// Without an audio device the game stays silent (logged once). Main thread.
class SdlAudioOutput {
public:
    // Null when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput();  // uninstalls the back end, then closes the device
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // The device's thread: the next `frames` samples.
    void MixInto(float* out, int frames);

    // A WAV file as mono float samples at `rate`; null when it is missing or unreadable.
    static std::shared_ptr<const std::vector<float>> LoadWav(const std::string& path, int rate);

private:
    SdlAudioOutput() = default;
    uint32_t device_ = 0;
    std::shared_ptr<ToneMixer> mixer_;
    std::map<std::string, std::shared_ptr<const std::vector<float>>> files_;  // main thread
};

}  // namespace desktop
