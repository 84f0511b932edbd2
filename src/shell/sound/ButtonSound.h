#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Toggle.h"

namespace game {

// Sounds a clip (the chosen one, else "tap") when its button or toggle is pressed (Down) or clicked (Up),
// while effects are on and the control is interactable. A toggle has no click hook, so a toggle set to Up
// stays silent. Main thread only.
class ButtonSound : public engine::Component, public engine::PointerHandler {
public:
    enum class SoundTime { Down = 0, Up = 1 };

    std::shared_ptr<engine::AudioClip> sound;  // chosen in the scene; optional
    SoundTime soundTime = SoundTime::Up;

    void Start() override;
    void OnDestroy() override;
    unsigned HandledPointerEvents() const override { return kDown; }
    void OnPointerDown(const engine::PointerEventData& e) override;
    void UpSound();

    const std::shared_ptr<engine::AudioClip>& Clip() const { return clip_; }

private:
    bool Interactable() const;
    void Sound();

    std::shared_ptr<engine::AudioClip> clip_;
    engine::Handle<engine::Button> btn_;
    engine::Handle<engine::Toggle> tg_;
    int clickListener_ = 0;
};

}  // namespace game
