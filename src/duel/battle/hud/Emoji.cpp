/*
 * Runs the bubble through a cycle of two scale tweens with a counted hold between them. PopIn sets
 * the picture and grows the bubble from nothing; when that tween completes it raises startCount,
 * which lets Update count the hold and then start the shrinking tween. SetEmoji before Start just
 * stores the value, and Start shows it.
 */
#include "src/duel/battle/hud/Emoji.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void Emoji::Awake() {
    emojiImg = TemplatePart<engine::Image>(*GetGameObject(), "emojiImg");
    cacheTrans = &GetTransform();
}

void Emoji::Start() {
    PopIn();
    started = true;
}

void Emoji::SetEmoji(EmojiEnum emj) {
    emoji = emj;
    if (!started) return;  // the first active frame shows it
    // Killed without completing: its completion would deactivate the bubble.
    outTweener.Kill();
    outTweener = {};
    PopIn();
}

void Emoji::PopIn() {
    startCount = false;
    count = 0;
    const size_t index = static_cast<size_t>(emoji);
    if (engine::Image* image = emojiImg.Get()) {
        if (index < emojiSps.size()) {
            image->SetSprite(emojiSps[index]);
        } else {
            engine::Log::Error("Emoji: no picture for emoji " + std::to_string(index) +
                               "; the bubble keeps its last");
        }
    }
    engine::Transform* t = cacheTrans.Get();
    if (!t) return;
    // A pop-in still running is dropped, so two of them never drive the scale together; the new
    // one begins at zero, whatever size the bubble had.
    inTweener_.Kill();
    t->SetLocalScale({0, 0, 0});
    engine::Handle<Emoji> self(this);
    inTweener_ = engine::Tweens::LocalScale(*t, 1, kPopSeconds)
                     .SetEase(engine::Ease::OutBack)
                     .SetTarget(this)
                     .OnComplete([self] {
                         if (Emoji* e = self.Get()) {
                             e->startCount = true;
                             e->count = 0;
                         }
                     });
}

void Emoji::Update() {
    if (!startCount) return;
    count += engine::Time::UnscaledDeltaTime();
    if (count < kHoldSeconds) return;
    // Cleared before the tween is made: later frames return at the top, so one hold starts one
    // pop-out.
    startCount = false;
    engine::Transform* t = cacheTrans.Get();
    if (!t) return;
    engine::Handle<engine::GameObject> object(GetGameObject());
    outTweener = engine::Tweens::LocalScale(*t, 0, kPopSeconds)
                     .SetEase(engine::Ease::OutSine)
                     .SetTarget(this)
                     .OnComplete([object] {
                         if (engine::GameObject* o = object.Get()) o->SetActive(false);
                     });
}

}  // namespace game
