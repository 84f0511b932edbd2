#pragma once

namespace engine {

// Makes the audio sources usable in object trees described as data. Idempotent.
void RegisterAudioComponents();

}  // namespace engine
