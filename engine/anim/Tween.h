#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;

// Base of every tween: a timeline of `duration` seconds per loop, played after a delay, with loops, an
// ease and callbacks. Derived classes say what one point of a loop looks like (Render) and what to record
// when the tween starts (Startup). Tweens live in the TweenManager and are reached through TweenHandle.
//
// Timing: a tween created during a frame first advances in the next frame. Its first update records the
// start values (when the delay is over) and advances it by that frame's delta, so a 1 s tween made before
// frame 1 ends in frame 60 at 60 frames a second. A tween inside a Sequence is driven by the sequence
// instead: its own clock kind, pausing and owner check follow the sequence's.
//
// Owner rule (as for routines): a tween with a target dies, without any callback, when the target is
// destroyed or the target's object is no longer active in the hierarchy. Main thread only.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease, float overshoot = kDefaultOvershoot);
    Ease GetEase() const { return ease_; }
    void SetDelay(float seconds);
    void SetLoops(int loops, LoopType type);
    void SetRelative(bool relative) { relative_ = relative; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }
    bool RealTime() const { return realTime_; }
    void SetTarget(Component* owner);
    void SetTarget(GameObject* owner);
    void OnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
    void OnUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); }
    void OnKill(std::function<void()> callback) { onKill_ = std::move(callback); }

    void Pause();
    void Play();
    void Complete();
    void Kill(bool complete = false);

    bool IsPlaying() const { return playing_ && !killed_; }
    bool Killed() const { return killed_; }
    bool Started() const { return started_; }
    bool Nested() const { return nested_; }
    // Seconds of one loop.
    double Duration() const { return LoopDuration(); }
    double Elapsed() const { return position_; }
    int Loops() const { return loops_; }
    TweenHandle Self() const { return self_; }

    // Whether the target (if any) has gone or been deactivated.
    bool OwnerGone() const;
    // The owner's life token: the tween's target component or object, null without a target.
    const std::shared_ptr<LifeToken>& OwnerToken() const { return ownerToken_; }
    GameObject* OwnerObject() const { return ownerObject_.Get(); }

protected:
    Tween() = default;
    explicit Tween(double duration) : duration_(duration > 0 ? duration : 0) {}

    // Records start values; runs once, when the tween starts.
    virtual void Startup() {}
    // Shows the tween at `loopTime` seconds (0..LoopDuration()) of one loop, played forwards; a yoyo's
    // backward loops are mapped onto it.
    virtual void Render(double loopTime) = 0;
    // Back to the state recorded at the start, for a Restart loop.
    virtual void Rewind() { Render(0); }
    virtual double LoopDuration() const { return duration_; }
    // Extra cleanup when the tween is killed (a sequence kills its children).
    virtual void OnKilled() {}

    // The ease applied to the fraction loopTime / LoopDuration(); 1 for a zero-length tween.
    float EasedFraction(double loopTime) const;
    bool relative_ = false;

private:
    friend class TweenManager;
    friend class Sequence;

    void Start();
    // Kill without any callback (the owner is gone).
    void Drop();
    void Advance(double seconds);
    void Goto(double position);
    void RenderLoop(double loopTime, long long loop);
    void RewindToStart();
    // Delay plus every loop; an endless tween counts one loop here (only used inside sequences).
    double Span() const;

    double duration_ = 0;
    Ease ease_ = Ease::OutQuad;
    float overshoot_ = kDefaultOvershoot;
    double delay_ = 0;
    double delayElapsed_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool realTime_ = false;

    bool hasOwner_ = false;
    std::shared_ptr<LifeToken> ownerToken_;
    Handle<GameObject> ownerObject_;

    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onKill_;

    TweenHandle self_;
    long long createdFrame_ = 0;
    bool nested_ = false;  // driven by a sequence
    bool started_ = false;
    bool playing_ = true;
    bool killed_ = false;
    bool completeFired_ = false;
    double position_ = 0;  // seconds played, 0..loops * duration
    long long loop_ = 0;
};

}  // namespace engine
