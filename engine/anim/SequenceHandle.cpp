/*
 * Forwards each building call to the sequence behind the handle and returns the handle itself, so
 * calls can be chained. The sequence's true or false answer is not passed on: after a refused step
 * the chain simply continues with the next one.
 */
#include "engine/anim/SequenceHandle.h"

#include <utility>

#include "engine/anim/Sequence.h"

namespace engine {

// Resolved anew for each call. The handle can be made from one to any kind of tween, and the cast
// gives null when that tween is not a sequence, which turns the building calls into no-ops.
Sequence* SequenceHandle::GetSequence() const { return dynamic_cast<Sequence*>(Get()); }

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Append(tween);
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Join(tween);
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float atSeconds, const TweenHandle& tween) {
    if (Sequence* s = GetSequence()) s->Insert(atSeconds, tween);
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (Sequence* s = GetSequence()) s->AppendInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::PrependInterval(float seconds) {
    if (Sequence* s = GetSequence()) s->PrependInterval(seconds);
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback) {
    if (Sequence* s = GetSequence()) s->AppendCallback(std::move(callback));
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (Sequence* s = GetSequence()) s->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
