/*
 * Moves an image's fill by adding speed times frame time to a running value and writing that value
 * to the image. Both Change forms end in the four-argument one, which sets the whole state that
 * Update then consumes until the end value is reached.
 */
#include "src/shell/widgets/text/ProgressChange.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void ProgressChange::Start() { Picture(); }

engine::Image* ProgressChange::Picture() {
    // The image is looked up on first need, so Change also works before Start has run.
    if (!progress_) {
        progress_ = GetGameObject()->GetComponent<engine::Image>();
        if (!progress_) {
            engine::Log::Error("ProgressChange on " + GetGameObject()->Name() +
                               " needs an Image on the same object");
        }
    }
    return progress_.Get();
}

void ProgressChange::Change(float e, float t, Callback cb) {
    engine::Image* picture = Picture();
    Change(picture ? picture->FillAmount() : curNum_, e, t, std::move(cb));
}

void ProgressChange::Change(float s, float e, float t, Callback cb) {
    startNum_ = curNum_ = engine::Mathf::Clamp01(s);
    endNum_ = engine::Mathf::Clamp01(e);
    time_ = t;
    OnComplete_ = std::move(cb);
    // No time (or a bad one) means the end in the next frame.
    speed_ = t > 0 ? (endNum_ - startNum_) / t : 0;
    bijiao_ = endNum_ > startNum_ ? 1 : (endNum_ < startNum_ ? -1 : 0);
    begin_ = bijiao_ != 0;
    if (!begin_ && OnComplete_) std::exchange(OnComplete_, nullptr)();
}

void ProgressChange::Update() {
    if (!begin_) return;
    curNum_ = speed_ != 0 ? curNum_ + speed_ * engine::Time::DeltaTime() : endNum_;
    // The sign picks the comparison, and an overshoot is cut back to the exact end.
    if ((bijiao_ > 0 && curNum_ >= endNum_) || (bijiao_ < 0 && curNum_ <= endNum_)) {
        curNum_ = endNum_;
        begin_ = false;
        bijiao_ = 0;
        // The roll's state and callback are cleared before the call, so a Change made inside the
        // callback is not wiped afterwards.
        if (auto done = std::exchange(OnComplete_, nullptr)) done();
    }
    if (engine::Image* picture = progress_.Get()) picture->SetFillAmount(curNum_);
}

}  // namespace game
