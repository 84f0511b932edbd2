/*
 * Records each child's rectangle and resting place on creation, then drives the children with one
 * endless sequence that lives from each enabling to the next disabling. The two lists run in
 * parallel, so an index means the same child in both. Awake must have filled them before OnEnable
 * places the children and builds the sequence.
 */
#include "src/shell/widgets/effects/FlyThroughAnim.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

// Not targeted at the child: a targeted tween would die for good the first time that child is hidden.
engine::TweenHandle MoveTo(const engine::Handle<engine::RectTransform>& rect, engine::Vector2 end,
                           float seconds, const std::optional<engine::Ease>& ease) {
    std::function<engine::Vector2()> get = [rect] {
        return rect ? rect->AnchoredPosition() : engine::Vector2{};
    };
    std::function<void(const engine::Vector2&)> set = [rect](const engine::Vector2& p) {
        if (rect) rect->SetAnchoredPosition(p);
    };
    engine::TweenHandle move = engine::Tweens::To<engine::Vector2>(get, set, end, seconds);
    if (ease) move.SetEase(*ease);
    return move;
}

}  // namespace

void FlyThroughAnim::Awake() {
    childTrans_.clear();
    initPos_.clear();
    engine::GameObject* panel = GetGameObject();
    for (size_t i = 0; i < panel->ChildCount(); ++i) {
        engine::RectTransform* rect = engine::RectTransform::Ensure(*panel->Child(i));
        childTrans_.push_back(rect);
        initPos_.push_back(rect->AnchoredPosition());
    }
}

void FlyThroughAnim::OnEnable() {
    // The children are placed before the tweens are built, because MoveTo is given only an end
    // point and reads its start from the current position.
    ResetPosition();
    DoAnim();
}

void FlyThroughAnim::OnDisable() { animSeq_.Kill(); }

void FlyThroughAnim::ResetPosition() {
    for (size_t i = 0; i < childTrans_.size(); ++i) {
        if (engine::RectTransform* rect = childTrans_[i].Get()) {
            rect->SetAnchoredPosition(initPos_[i] + engine::Vector2{posOffset, 0});
        }
    }
}

void FlyThroughAnim::DoAnim() {
    // Ends the running loop first; otherwise two sequences would move the same children.
    animSeq_.Kill();
    animSeq_ = engine::Tweens::Sequence();
    for (size_t k = 0; k < childTrans_.size(); ++k) {
        // With the default values child 2 enters at 0.4 s, arrives at 0.9 s, rests until 1.9 s and
        // is out at 2.4 s.
        const float enterAt = static_cast<float>(k) * enterDelay;
        animSeq_.Insert(enterAt, MoveTo(childTrans_[k], initPos_[k], enterDuration, enterType));
        animSeq_.Insert(
            enterAt + enterDuration + enterStay,
            MoveTo(childTrans_[k], initPos_[k] - engine::Vector2{posOffset, 0}, enterDuration, leaveType));
    }
    animSeq_.SetLoops(-1);
    animSeq_.SetTarget(this);
}

}  // namespace game
