#pragma once

#include <array>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/data/records/EmojiEnum.h"

namespace game {

// An emoji bubble inside a match window: it pops in over 0.3 s, holds 5 s of unscaled time (a paused game
// does not hold it) and pops out over 0.3 s, then deactivates its object. Its window activates the object
// and then calls SetEmoji; a new emoji in any phase restarts the cycle. Layout: the child "emojiImg" and the
// field "emojiSps", the eight pictures in EmojiEnum order. Main thread only.
class Emoji : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.3f;
    static constexpr float kHoldSeconds = 5;

    std::array<std::string, 8> emojiSps;

    void Awake() override;
    void Start() override;   // the first active frame shows the stored emoji
    void Update() override;  // the hold, on unscaled time

    void SetEmoji(EmojiEnum emj);
    EmojiEnum GetEmoji() const { return emoji; }
    bool Holding() const { return startCount; }
    bool PoppingOut() const { return outTweener.IsActive(); }

private:
    void PopIn();

    engine::Handle<engine::Image> emojiImg;
    EmojiEnum emoji = EmojiEnum::Angry;
    engine::Handle<engine::Transform> cacheTrans;
    float count = 0;
    bool startCount = false;
    engine::TweenHandle outTweener;
    engine::TweenHandle inTweener_;
    bool started = false;
};

}  // namespace game
