#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace game {

// A pool of effect sources on the persistent object "EffectPlayer", each on a child "effSource". A source
// returns to the pool one clip length of real time after it started, whatever its loop flag; the pool only
// grows. Main thread only.
class EffectPlayer : public engine::Component {
public:
    static EffectPlayer* GetInstance();

    void PlayEffect(std::shared_ptr<engine::AudioClip> clip, float volum, bool loop);
    void PlayEffect(const std::string& clipPath, float volum, bool loop);
    // Stops every source in use; each still returns when its own wait ends.
    void StopEffect();

    size_t UsedCount() const { return usedSources_.size(); }
    size_t UnusedCount() const { return unusedSources_.size(); }

private:
    engine::Routine ReturnAfter(engine::Handle<engine::AudioSource> source, float seconds);

    std::vector<engine::Handle<engine::AudioSource>> usedSources_;
    std::vector<engine::Handle<engine::AudioSource>> unusedSources_;  // used as a stack
};

}  // namespace game
