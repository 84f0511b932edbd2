/*
 * Runs a tween's clock and turns played seconds into a loop number and a time within that loop for
 * the derived class to draw. Advance uses up the delay, calls Start once and then Goto, which
 * renders and fires the callbacks; the final Kill is left to Advance or Complete. Callbacks can
 * kill the tween midway, so killed_ is tested again after calls that may run them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/TweenManager.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// A frame that spans more loops than this (a near-zero loop length) renders only the last of them.
constexpr long long kMaxLoopsPerStep = 1000;
}  // namespace

void Tween::SetEase(Ease ease, float overshoot) {
    ease_ = ease;
    overshoot_ = overshoot;
}

void Tween::SetDelay(float seconds) {
    if (!(seconds >= 0)) {
        Log::Warning("Tween delay must be zero or more seconds; kept " + std::to_string(delay_));
        return;
    }
    delay_ = seconds;
}

void Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1) {
        Log::Warning("Tween loops must be 1 or more, or -1 for endless; got " + std::to_string(loops) +
                     ", kept " + std::to_string(loops_));
        return;
    }
    loops_ = loops;
    loopType_ = type;
}

void Tween::SetTarget(Component* owner) {
    hasOwner_ = owner != nullptr;
    ownerToken_ = owner ? owner->Token() : nullptr;
    ownerObject_ = owner ? Handle<GameObject>(owner->GetGameObject()) : Handle<GameObject>();
}

void Tween::SetTarget(GameObject* owner) {
    hasOwner_ = owner != nullptr;
    ownerToken_ = owner ? owner->Token() : nullptr;
    ownerObject_ = Handle<GameObject>(owner);
}

// hasOwner_ separates a tween that never had a target, which lives on, from one whose token or
// object is gone.
bool Tween::OwnerGone() const {
    if (!hasOwner_) return false;
    GameObject* object = ownerObject_.Get();
    return !ownerToken_ || !ownerToken_->alive || !object || !object->ActiveInHierarchy();
}

void Tween::Pause() {
    if (nested_) {
        Log::Warning("A tween inside a sequence is paused through its sequence; ignored");
        return;
    }
    playing_ = false;
}

void Tween::Play() {
    if (nested_) {
        Log::Warning("A tween inside a sequence is played through its sequence; ignored");
        return;
    }
    playing_ = true;
}

void Tween::Complete() {
    if (killed_) return;
    if (nested_) {
        Log::Warning("A tween inside a sequence is completed by its sequence; ignored");
        return;
    }
    if (!started_) {
        // Startup has to record the start values before the end can be drawn; what is left of the
        // delay is skipped.
        Start();
        if (killed_) return;
    }
    if (loops_ < 0) {
        // An endless tween has no last loop, so it finishes at the end of the current one; for a
        // yoyo's backward loop that is the start value. onUpdate does not run on this path.
        RenderLoop(LoopDuration(), loop_);
        if (killed_) return;
        if (!completeFired_) {
            completeFired_ = true;
            if (auto callback = onComplete_) callback();
        }
    } else {
        Goto(LoopDuration() * loops_);
    }
    if (!killed_) Kill();
}

void Tween::Kill(bool complete) {
    if (killed_) return;
    if (complete && !nested_) {
        Complete();
        return;
    }
    // Set before anything else runs, so a Kill from OnKilled or the callback returns at once.
    // onKill_ is moved to a local and called after Release, when handles to this tween are already
    // empty.
    killed_ = true;
    playing_ = false;
    OnKilled();
    auto callback = std::move(onKill_);
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    onKill_ = nullptr;
    TweenManager::Instance().Release(*this);
    if (callback) callback();
}

void Tween::Drop() {
    onComplete_ = nullptr;
    onUpdate_ = nullptr;
    onKill_ = nullptr;
    Kill();
}

void Tween::Start() {
    started_ = true;
    Startup();
}

void Tween::Advance(double seconds) {
    if (killed_ || !playing_) return;
    if (!started_) {
        delayElapsed_ += seconds;
        if (delayElapsed_ < delay_) return;
        // A delay of 0.5 with 0.48 elapsed and a step of 0.05 starts the tween 0.03 seconds in.
        seconds = delayElapsed_ - delay_;
        Start();
        if (killed_) return;
    }
    Goto(position_ + seconds);
    if (!killed_ && completeFired_) Kill();
}

void Tween::Goto(double position) {
    const double length = LoopDuration();
    const bool endless = loops_ < 0;
    const long long loops = endless ? 1 : std::max(1, loops_);
    position = std::max(0.0, position);
    long long targetLoop = 0;
    double t = 0;
    bool atEnd = false;
    if (length <= 0) {
        atEnd = true;  // zero length: the end at once, loops or not
        position = 0;
    } else if (!endless && position >= length * static_cast<double>(loops)) {
        // The end belongs to the last loop: 3 loops of 2 seconds at position 6 give loop 2 at t 2,
        // where the division below would give loop 3 at t 0. Position 5 gives loop 2 at t 1.
        targetLoop = loops - 1;
        t = length;
        atEnd = true;
        position = length * static_cast<double>(loops);
    } else {
        targetLoop = static_cast<long long>(std::floor(position / length));
        t = position - static_cast<double>(targetLoop) * length;
    }
    position_ = position;
    if (targetLoop > loop_) {
        if (targetLoop - loop_ > kMaxLoopsPerStep) loop_ = targetLoop - 1;
        while (loop_ < targetLoop) {
            // A passed loop is drawn at its end before moving on. Restart then needs a Rewind,
            // while a yoyo's next loop begins where this one ended.
            RenderLoop(length, loop_);
            if (killed_) return;
            ++loop_;
            if (loopType_ == LoopType::Restart) {
                Rewind();
                if (killed_) return;
            }
        }
    } else if (targetLoop < loop_) {
        loop_ = targetLoop;  // only a parent yoyo sequence plays a child backwards
    }
    RenderLoop(t, loop_);
    if (killed_) return;
    if (onUpdate_) {
        // A copy is called because killing the tween from inside clears onUpdate_.
        auto callback = onUpdate_;
        callback();
        if (killed_) return;
    }
    if (!atEnd) {
        // Leaving the end arms onComplete again; staying there does not repeat it.
        completeFired_ = false;
    } else if (!completeFired_) {
        completeFired_ = true;
        if (auto callback = onComplete_) callback();
    }
}

void Tween::RenderLoop(double loopTime, long long loop) {
    // On an odd yoyo loop of 2 seconds, loopTime 0.5 is drawn as 1.5.
    const bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    Render(backwards ? LoopDuration() - loopTime : loopTime);
}

// Leaves started_ set, so the values recorded by Startup are reused.
void Tween::RewindToStart() {
    loop_ = 0;
    position_ = 0;
    completeFired_ = false;
    Rewind();
}

double Tween::Span() const { return delay_ + LoopDuration() * (loops_ < 0 ? 1 : std::max(1, loops_)); }

float Tween::EasedFraction(double loopTime) const {
    const double length = LoopDuration();
    const float fraction = length > 0 ? static_cast<float>(loopTime / length) : 1.0f;
    return EaseValue(ease_, fraction, overshoot_);
}

}  // namespace engine
