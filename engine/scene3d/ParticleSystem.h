#pragma once

#include "engine/core/Component.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// Stand-in for an effect's particle system: it keeps the emission and lifetime state the game tests
// (playing, emitting, alive) on game time; particles themselves belong to the renderer. Emission runs for
// `duration` seconds (for ever when looping); particles already out live `startLifetime` seconds after
// emission ends. The "withChildren" forms reach every particle system in the object's subtree, inactive
// ones excepted. Time advances in Update, so a system on an inactive object is paused.
class ParticleSystem : public Component {
public:
    float Duration() const { return duration_; }
    bool SetDuration(float seconds);
    float StartLifetime() const { return startLifetime_; }
    bool SetStartLifetime(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Plays at its first frame when set (the default), so the creator can configure it first.
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Restarts emission from time 0 (a stopped or finished system starts over; a playing one carries on).
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes the particles already out; emission, if running, continues.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const;
    // Emitting, or particles are still out.
    bool IsAlive(bool withChildren = true) const;
    // Seconds since the current play began.
    float Time() const { return time_; }

    void Start() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    bool SelfAlive() const;

    float duration_ = 5.0f;
    float startLifetime_ = 5.0f;
    bool loop_ = true;
    bool playOnAwake_ = true;
    bool playing_ = false;
    bool stopped_ = true;       // emission ended by Stop
    float time_ = 0.0f;         // since Play
    float emissionEnd_ = 0.0f;  // time_ when emission ended, valid once it has
    bool hasParticles_ = false;
};

}  // namespace engine
