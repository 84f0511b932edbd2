/*
 * Connects a button or toggle to the effect player. Start resolves the clip and the control;
 * pointer-down events and button clicks then both lead to Sound, each passing only if soundTime
 * names it.
 */
#include "src/shell/sound/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "src/shell/sound/SoundManager.h"

namespace game {

void ButtonSound::Start() {
    clip_ = sound ? sound : SoundManager::GetInstance()->GetAudioClip("tap");
    // A button takes precedence: the toggle is looked up only when there is none.
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>()) {
        btn_ = button;
        clickListener_ = button->OnClick().AddListener([this] { UpSound(); });
    } else {
        tg_ = GetGameObject()->GetComponent<engine::Toggle>();
    }
}

void ButtonSound::OnDestroy() {
    // The listener captures this, so it must leave a button that outlives the component. An id of
    // 0 means nothing was added.
    if (engine::Button* button = btn_.Get(); button && clickListener_ != 0) {
        button->OnClick().RemoveListener(clickListener_);
    }
    clickListener_ = 0;
}

bool ButtonSound::Interactable() const {
    if (engine::Button* button = btn_.Get()) return button->IsInteractable();
    if (engine::Toggle* toggle = tg_.Get()) return toggle->IsInteractable();
    return false;
}

void ButtonSound::Sound() {
    SoundManager* manager = SoundManager::GetInstance();
    // Checked at play time, so a control disabled after Start makes no sound.
    if (!manager->isEffectOpen() || !Interactable()) return;
    manager->PlayEffect(clip_, 1, false);
}

void ButtonSound::OnPointerDown(const engine::PointerEventData&) {
    if (soundTime == SoundTime::Down) Sound();
}

void ButtonSound::UpSound() {
    if (soundTime == SoundTime::Up) Sound();
}

}  // namespace game
