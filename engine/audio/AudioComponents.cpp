#include "engine/audio/AudioComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace engine {

using nlohmann::json;
using namespace PrefabFields;

void RegisterAudioComponents() {
    // {"clip" (a clip name of AudioClips), "loop"}. The clip is looked up when the tree is built, so a clip
    // table loaded before that is seen. An unknown name leaves the source silent rather than refusing it:
    // scripts find the source and play it either way.
    ComponentRegistry::Register<AudioSource>(
        "AudioSource", [](AudioSource& a, const json& f, std::string& e) {
            std::string clip;
            bool loop = a.Loop();
            if (!ReadString(f, "clip", clip, e) || !ReadBool(f, "loop", loop, e)) return false;
            a.SetLoop(loop);
            if (clip.empty()) return true;
            std::shared_ptr<AudioClip> found = AudioClips::Find(clip);
            if (!found) {
                Log::Warning("AudioSource on \"" + a.Name() + "\": no clip \"" + clip +
                             "\" is registered; the source stays silent until one is set");
            }
            a.SetClip(std::move(found));
            return true;
        });
}

}  // namespace engine
