/*
 * Tracks on one clock whether an effect plays, emits or still has particles out. Play, Stop and
 * Clear set the flags through ForEach, for one system or a subtree, while Update advances the
 * clock and drops playing_ once SelfAlive turns false. IsEmitting and SelfAlive are worked out
 * from those same fields, so the order of writes matters.
 */
#include "engine/scene3d/ParticleSystem.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Refuses NaN and infinity as well as negative values; zero is allowed.
bool CheckSeconds(const char* what, float v) {
    if (std::isfinite(v) && v >= 0.0f) return true;
    Log::Error(std::string("ParticleSystem: ") + what + " " + std::to_string(v) + " refused; use 0 or more");
    return false;
}

}  // namespace

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren || !GetGameObject()) {
        f(*this);
        return;
    }
    bool self = false;
    for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>()) {
        self = self || p == this;
        f(*p);
    }
    if (!self) f(*this);  // on an inactive object the subtree search skips it
}

bool ParticleSystem::SetDuration(float seconds) {
    if (!CheckSeconds("duration", seconds)) return false;
    duration_ = seconds;
    return true;
}

bool ParticleSystem::SetStartLifetime(float seconds) {
    if (!CheckSeconds("start lifetime", seconds)) return false;
    startLifetime_ = seconds;
    return true;
}

void ParticleSystem::Start() {
    if (playOnAwake_ && !playing_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A system that has stopped emitting but still has particles out passes this test and
        // starts over.
        if (p.playing_ && p.IsEmitting()) return;
        p.playing_ = true;
        p.stopped_ = false;
        p.time_ = 0.0f;
        p.hasParticles_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& p) {
        // Must come before stopped_ is set, since IsEmitting reads that flag. A second Stop finds
        // emission over and keeps the first end time.
        if (p.IsEmitting()) p.emissionEnd_ = p.time_;
        p.stopped_ = true;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.hasParticles_ = false;
        p.playing_ = p.SelfAlive();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (!p.IsEmitting()) {
            p.hasParticles_ = false;
            p.playing_ = false;
        } else {
            // Emission goes on: only particles born from now on remain.
            p.hasParticles_ = true;
        }
    });
}

bool ParticleSystem::IsEmitting() const { return playing_ && !stopped_ && (loop_ || time_ < duration_); }

bool ParticleSystem::SelfAlive() const {
    if (IsEmitting()) return true;
    if (!hasParticles_) return false;
    // With duration 5 and lifetime 5, a Stop at time 2 keeps the system alive until 7; left alone
    // without looping, it lives until 10.
    float end = stopped_ ? emissionEnd_ : duration_;
    return time_ < end + startLifetime_;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !GetGameObject()) return SelfAlive();
    for (const ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>()) {
        if (p->SelfAlive()) return true;
    }
    return SelfAlive();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    bool wasEmitting = IsEmitting();
    time_ += engine::Time::DeltaTime();
    // Takes duration_ because time_ may have overshot it within the frame; a Stop during the
    // fade-out then measures from the true end.
    if (wasEmitting && !IsEmitting() && !stopped_) emissionEnd_ = duration_;
    if (!SelfAlive()) playing_ = false;
}

}  // namespace engine
