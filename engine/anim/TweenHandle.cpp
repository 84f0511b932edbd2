/*
 * Forwards calls on a handle to the tween it refers to, looked up afresh in the TweenManager for
 * each call. No Tween pointer is stored, so a handle whose tween is gone falls through to a
 * neutral result such as false, 0 or the handle itself.
 */
#include "engine/anim/TweenHandle.h"

#include <utility>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/anim/WaitForTween.h"

namespace engine {

// The manager still owns the result. A killed tween is destroyed at a later manager update, so the
// pointer must not be kept across frames.
Tween* TweenHandle::Get() const { return TweenManager::Instance().Get(*this); }

// Also true while the delay runs, since playing_ starts out true.
bool TweenHandle::IsPlaying() const {
    const Tween* tween = Get();
    return tween && tween->IsPlaying();
}

float TweenHandle::Duration() const {
    const Tween* tween = Get();
    return tween ? static_cast<float>(tween->Duration()) : 0.0f;
}

float TweenHandle::Elapsed() const {
    const Tween* tween = Get();
    return tween ? static_cast<float>(tween->Elapsed()) : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
    if (Tween* tween = Get()) tween->SetEase(ease, overshoot);
    return *this;
}

// Does not shift a tween that has already started, since Advance reads the delay only before the
// start.
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (Tween* tween = Get()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (Tween* tween = Get()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    if (Tween* tween = Get()) tween->SetRelative(relative);
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool realTime) {
    if (Tween* tween = Get()) tween->SetRealTime(realTime);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Component* owner) {
    if (Tween* tween = Get()) tween->SetTarget(owner);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(GameObject* owner) {
    if (Tween* tween = Get()) tween->SetTarget(owner);
    return *this;
}

// Replaces an earlier callback rather than adding to it. On an empty handle the callback is
// dropped without being called.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->OnComplete(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->OnUpdate(std::move(callback));
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (Tween* tween = Get()) tween->OnKill(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Tween* tween = Get()) tween->Kill(complete);
}

void TweenHandle::Complete() {
    if (Tween* tween = Get()) tween->Complete();
}

void TweenHandle::Pause() {
    if (Tween* tween = Get()) tween->Pause();
}

void TweenHandle::Play() {
    if (Tween* tween = Get()) tween->Play();
}

WaitForTween TweenHandle::WaitForCompletion() const { return WaitForTween(*this); }

}  // namespace engine
