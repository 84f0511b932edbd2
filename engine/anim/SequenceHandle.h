#pragma once

#include <functional>

#include "engine/anim/TweenHandle.h"

namespace engine {

class Sequence;

// A TweenHandle to a Sequence, with the building calls. Each is a no-op on an empty handle; refusals are
// logged by the sequence. Build it fully in the frame it is made (it starts in the next one).
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(const TweenHandle& handle) : TweenHandle(handle) {}

    Sequence* GetSequence() const;

    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float atSeconds, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& PrependInterval(float seconds);
    SequenceHandle& AppendCallback(std::function<void()> callback);
    SequenceHandle& InsertCallback(float atSeconds, std::function<void()> callback);
};

}  // namespace engine
