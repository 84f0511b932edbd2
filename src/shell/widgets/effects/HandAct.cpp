#include "src/shell/widgets/effects/HandAct.h"

#include <functional>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr float kStep = 0.3f;

// Not targeted at the hand: a targeted tween would die for good the first time the hand is hidden.
engine::TweenHandle MoveTo(const engine::Handle<engine::RectTransform>& rect, engine::Vector2 end) {
    std::function<engine::Vector2()> get = [rect] {
        return rect ? rect->AnchoredPosition() : engine::Vector2{};
    };
    std::function<void(const engine::Vector2&)> set = [rect](const engine::Vector2& p) {
        if (rect) rect->SetAnchoredPosition(p);
    };
    return engine::Tweens::To<engine::Vector2>(get, set, end, kStep);
}

}  // namespace

void HandAct::Awake() { myTransform_ = engine::RectTransform::Ensure(*GetGameObject()); }

void HandAct::Start() {
    seq_ = engine::Tweens::Sequence();
    seq_.Append(MoveTo(myTransform_, pos1)).Append(MoveTo(myTransform_, pos2));
    seq_.SetLoops(-1);
}

void HandAct::OnDestroy() { seq_.Kill(); }

}  // namespace game
