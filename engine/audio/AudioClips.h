#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The clips the game can play, by resource name ("music/tap"). Code registers them, or a clip table (a JSON
// text asset of the resource store) lists them: either an object {"music/tap": 0.35, ...} or an array
// [{"name": "music/tap", "length": 0.35}, ...], lengths in seconds. Main thread only.
class AudioClips {
public:
    // Registering a name again replaces its clip (sources holding the old one keep it).
    static std::shared_ptr<AudioClip> Register(const std::string& name, double lengthSeconds);
    static void Unregister(const std::string& name);
    // Null for a name nobody registered.
    static std::shared_ptr<AudioClip> Find(std::string_view name);
    static std::vector<std::string> Names();

    // Registers every clip of the table at `path`; answers an empty text on success, otherwise the fault
    // (then nothing of that table is registered).
    static std::string LoadTable(const std::string& path);
    static std::string LoadTableText(std::string_view json);

    static void ResetForTests();  // forgets every clip
};

}  // namespace engine
