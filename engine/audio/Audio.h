#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioBackend;
class AudioSource;

// One recorded call of the headless back end: which object's source did what with which clip. Actions:
// "play", "stop", "pause", "unpause", "oneshot", "end" (a clip finished by itself), and for the whole
// output "pauseall" and "unpauseall" (source and clip empty).
struct AudioCall {
    std::string source;
    std::string action;
    std::string clip;
};

// The whole audio output: pause-all and master volume, the record of calls tests read, and the back end that
// makes them heard (none headless). Sources run on
// real time: their clocks advance by the unscaled frame time after each frame's Update, so a time scale of 0
// does not hold a sound, while pause-all does. Main thread only.
class Audio {
public:
    static void SetPaused(bool paused);
    static bool Paused();
    static void SetMasterVolume(float volume);  // clamped to 0..1
    static float MasterVolume();

    // The latest calls, oldest first; the record keeps the last kMaxCalls.
    static constexpr size_t kMaxCalls = 4096;
    static std::vector<AudioCall> Calls();
    static size_t CountCalls(std::string_view action, std::string_view clip = {});
    static void ClearCalls();

    // The output every source plays through from now on; null for none (silent).
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    static AudioBackend* Backend();

    static void ResetForTests();  // unpaused, volume 1, no calls recorded, no back end

    // Engine bookkeeping, called by AudioSource.
    static void Record(std::string source, std::string action, std::string clip);
    static void Track(AudioSource& source);
};

}  // namespace engine
