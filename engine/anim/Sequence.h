#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenHandle.h"

namespace engine {

// A timeline of tweens and callbacks. A tween added to a sequence is driven by it from then on (its own
// clock kind, pause state and owner check no longer apply; its delay and loops still do) and dies with it.
// Each nested tween records its start values when the sequence time first reaches it, so an appended move
// starts where the previous one ended. A Restart loop re-applies every nested tween's recorded start
// values, latest first, so the next loop begins from the state the sequence began in.
// Callbacks fire exactly once per loop, when the sequence time crosses their time, in time order (ties in
// the order they were added); a yoyo's backward loops cross them in reverse order.
// The sequence is built before it starts: additions after its first update are refused.
class Sequence : public Tween {
public:
    Sequence();

    // After everything added so far.
    bool Append(const TweenHandle& tween);
    // At the same time as the latest tween or callback added (Append, Join, Insert).
    bool Join(const TweenHandle& tween);
    bool Insert(float atSeconds, const TweenHandle& tween);
    bool AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    bool PrependInterval(float seconds);
    bool AppendCallback(std::function<void()> callback);
    bool InsertCallback(float atSeconds, std::function<void()> callback);

protected:
    void Startup() override;
    void Render(double loopTime) override;
    void Rewind() override;
    double LoopDuration() const override { return length_; }
    void OnKilled() override;

private:
    struct Item {
        double start = 0;
        TweenHandle tween;
        std::function<void()> callback;
        bool rendered = false;  // shown at least once since the loop began
    };
    bool CanBuild(const char* operation) const;
    bool Adopt(const TweenHandle& handle, double at);
    void RenderTween(Item& item, double time, bool forwards);
    // Every tween at `time`; false when the sequence was killed meanwhile.
    bool RenderTweens(double time, bool forwards);

    std::vector<Item> items_;
    double length_ = 0;
    double lastStart_ = 0;
    double lastTime_ = -1;  // sequence time last rendered; negative before the start of a loop
};

}  // namespace engine
