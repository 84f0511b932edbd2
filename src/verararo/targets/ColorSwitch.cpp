/*
 * Cycles three images through one shared colour number, with the current one opaque and the others
 * transparent. Start fills the timer, so the first Update that may cycle changes colour at once;
 * later ones add frame time until Period is reached and then call ChangeColor. A bus message sets
 * `change`, which freezes the count without clearing it. The colour numbers are static, so they
 * outlive one object and return to 1 through the reset hook.
 */
#include "src/verararo/targets/ColorSwitch.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/verararo/MatchRules.h"

namespace game {

int ColorSwitch::curColor = 1;
int ColorSwitch::lastColor = 1;

namespace {
constexpr float kPeriodExtra = 0.6f;
constexpr float kHalfChange = 0.3f;
constexpr float kGrowScale = 1.2f;

// Set during static initialisation, so the reset hook is registered without any caller having to
// do it.
const bool kColorSwitchRegistered = [] {
    GameSingletons::OnReset([] { ColorSwitch::Reset(); });
    return true;
}();
}  // namespace

void ColorSwitch::Reset() {
    (void)kColorSwitchRegistered;
    curColor = 1;
    lastColor = 1;
}

void ColorSwitch::Awake() {
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_EnableTargetMove,
                                         funmsg::Bind(this, &ColorSwitch::EnableChange));
}

void ColorSwitch::OnDestroy() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_EnableTargetMove,
                                       funmsg::Bind(this, &ColorSwitch::EnableChange));
}

float ColorSwitch::Period() const {
    return static_cast<float>(MatchRules::Get().ColorTime()) + kPeriodExtra;
}

void ColorSwitch::Start() {
    counter = Period();
    RefreshColor();
}

void ColorSwitch::Update() {
    if (!change) return;
    if (counter >= Period()) {
        counter = 0;
        ChangeColor();
    } else {
        counter += engine::Time::DeltaTime();
    }
}

void ColorSwitch::EnableChange(const funmsg::Payload& data) {
    const bool* on = PayloadAs<bool>(data);
    if (!on) {
        engine::Log::Error("ColorSwitch: \"Msg_EnableTargetMove\" without a boolean; ignored");
        return;
    }
    change = *on;
}

engine::Image* ColorSwitch::ImageOf(int color) const {
    switch (color) {
        case 1:
            return Red.Get();
        case 2:
            return Yellow.Get();
        case 3:
            return Blue.Get();
        default:
            return nullptr;
    }
}

void ColorSwitch::RefreshColor() {
    for (int color = 1; color <= 3; ++color) {
        engine::Image* image = ImageOf(color);
        if (!image) continue;
        image->GetTransform().SetLocalScale(engine::Vector3::one());
        image->SetColor(engine::Color::White().WithAlpha(color == curColor ? 1.0f : 0.0f));
    }
}

void ColorSwitch::ChangeColor() {
    lastColor = curColor;
    // 1 goes to 2, 2 to 3, and 3 % 3 + 1 brings 3 back to 1.
    curColor = curColor % 3 + 1;
    // Growing takes 0.3 s and fading another 0.3 s, together the 0.6 s that kPeriodExtra adds.
    if (engine::Image* old = ImageOf(lastColor)) {
        engine::Tweens::Sequence()
            .Append(engine::Tweens::LocalScale(old->GetTransform(), kGrowScale, kHalfChange))
            .Append(engine::UiTweens::Fade(*old, 0, kHalfChange))
            .SetEase(engine::Ease::OutBack)
            .SetTarget(old);
    }
    if (engine::Image* next = ImageOf(curColor)) {
        // Its last turn as the old image left it at scale 1.2. The delayed fade in runs alongside
        // the old image's fade out.
        next->GetTransform().SetLocalScale(engine::Vector3::one());
        engine::UiTweens::Fade(*next, 1, kHalfChange).SetDelay(kHalfChange);
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"switch", false});
}

}  // namespace game
