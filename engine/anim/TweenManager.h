#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

namespace engine {

class Component;
class GameObject;
class Tween;

// Keeps every tween and advances the top-level ones once per frame, in creation order, from a World frame
// hook in the AfterUpdate phase (registered on first use): after Update, routines and delayed calls, before
// LateUpdate. Killed tweens are freed at the start of the next frame's pass, so a callback may kill its own
// tween safely. Main thread only.
class TweenManager {
public:
    static TweenManager& Instance();

    // Takes a new tween; it first advances in the next frame.
    TweenHandle Add(std::unique_ptr<Tween> tween);
    Tween* Get(const TweenHandle& handle) const;

    // Kills every tween targeted at `owner` (for an object: at it or any of its components). With `complete`
    // each first jumps to its end and calls OnComplete. Answers how many were killed.
    int KillAll(const Component& owner, bool complete = false);
    int KillAll(const GameObject& owner, bool complete = false);

    // Live tweens, nested ones included.
    size_t ActiveCount() const;

    // Drops every tween without callbacks; handles taken before stay empty afterwards.
    void ResetForTests();

    // Engine bookkeeping, called by Tween.
    void Release(Tween& tween);

private:
    TweenManager() = default;
    ~TweenManager();
    void EnsureHook();
    void Update();
    template <class Match>
    int KillMatching(Match match, bool complete);

    struct Slot {
        std::unique_ptr<Tween> tween;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_{1};  // slot 0 is never used: index 0 means an empty handle
    std::vector<uint32_t> free_;
    std::vector<TweenHandle> order_;  // top-level tweens in creation order; empty ones are compacted away
    std::vector<std::unique_ptr<Tween>> released_;
    int hookId_ = 0;
    bool updating_ = false;
};

}  // namespace engine
