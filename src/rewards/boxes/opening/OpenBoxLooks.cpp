/*
 * Maps card ids and box levels to prefabs, sprites, sounds and lights, and drives the template
 * parts that the opening windows share. Bind fills the handles and has to run before ShowClosed
 * and LayOut, which skip the parts they do not find. SetTouches looks its parts up by itself and
 * works without Bind. LayOut is a coroutine that moves the box area, then shows the caption, then
 * hands the cards to their slots.
 */
#include "src/rewards/boxes/opening/OpenBoxLooks.h"

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/RewardData.h"
#include "src/rewards/RewardCardSlots.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/TemplatePart.h"

namespace game::OpenBoxLooks {

// Any id other than coin or cash counts as equipment, here and in CardFor, so a card's panel and
// its summary card are of the same kind.
const char* PanelFor(int id) {
    return id == RewardData::kCoin ? kCoinPanel : id == RewardData::kCash ? kCashPanel : kEquipPanel;
}

const char* CardFor(int id) {
    return id == RewardData::kCoin ? kCoinCard : id == RewardData::kCash ? kCashCard : kEquipCard;
}

// The level's number is part of the sprite name: level 7 reads "chest/box_7", or
// "chest/box_open_7" when open. Renumbering the levels would change the pictures.
std::string ClosedSprite(BoxLevel level) { return "chest/box_" + std::to_string(static_cast<int>(level)); }

std::string OpenSprite(BoxLevel level) { return "chest/box_open_" + std::to_string(static_cast<int>(level)); }

const char* LandingSound(BoxLevel level) {
    // Red is tested first, so it keeps its own sound wherever its number falls. The others split
    // at kHighFrameFrom: 6 gives "box_out" and 7 "box_down_super".
    if (level == BoxLevel::Red) return "box_down_high";
    return static_cast<int>(level) < kHighFrameFrom ? "box_out" : "box_down_super";
}

bool HighLight(BoxLevel level) { return static_cast<int>(level) >= kHighFrameFrom; }

void Restart(engine::ParticleSystem* particles) {
    if (!particles) return;
    particles->GetGameObject()->SetActive(true);
    particles->Play();
}

}  // namespace game::OpenBoxLooks

namespace game {

void OpenBoxParts::Bind(engine::GameObject& root) {
    openTxt = TemplateChild(root, "openTxt");
    // The picture, animator and opening sound all sit on this one object, while the tap sound is
    // on its parent "shadow".
    boxImg = TemplatePart<engine::Image>(root, "shadow/boxImg");
    boxAnim = TemplatePart<engine::Animator>(root, "shadow/boxImg");
    boxSound = TemplatePart<engine::AudioSource>(root, "shadow/boxImg");
    tapSound = TemplatePart<engine::AudioSource>(root, "shadow");
    bg = TemplateChild(root, "Bg");
    cardNumObj = TemplateChild(root, "cardNumObj");
    cardNum = TemplatePart<engine::Text>(root, "cardNumObj/cardNum");
    parOpen = TemplatePart<engine::ParticleSystem>(root, "parOpen");
    parSmoke = TemplatePart<engine::ParticleSystem>(root, "parSmoke");
    lowLight = TemplateChild(root, "lowLight");
    highLight = TemplateChild(root, "highLight");
    shadow = TemplatePart<engine::RectTransform>(root, "shadow");
    getTxt = TemplatePart<engine::RectTransform>(root, "Gettxt");
    ok = TemplateChild(root, "Ok");
    showRoot = TemplateChild(root, "showRoot");
    cardRoot = TemplateChild(root, "cardRoot");
}

// Sets both areas together, as the backdrop and the box each have their own button.
void OpenBoxParts::SetTouches(engine::GameObject& root, bool on) {
    for (const char* path : {"bgTrigger", "shadow"}) {
        if (engine::GameObject* part = root.FindChild(path))
            if (auto* button = part->GetComponent<engine::Button>()) button->SetInteractable(on);
    }
}

void OpenBoxParts::ShowClosed(BoxLevel level) {
    if (engine::Image* image = boxImg.Get()) image->SetSprite(OpenBoxLooks::ClosedSprite(level));
    const bool high = OpenBoxLooks::HighLight(level);
    // Both lights are set each time, so a box of another level does not keep the light of the one
    // before.
    if (engine::GameObject* light = highLight.Get()) light->SetActive(high);
    if (engine::GameObject* light = lowLight.Get()) light->SetActive(!high);
}

// The owner and both lists are held by reference across the waits, so they must outlive the
// routine and must not be passed as temporaries.
engine::Routine OpenBoxParts::LayOut(engine::Component& owner, float raise,
                                     const std::vector<engine::Handle<engine::GameObject>>& cards,
                                     const std::vector<engine::Handle<engine::GameObject>>& slots) {
    if (engine::GameObject* backdrop = bg.Get()) backdrop->SetActive(false);
    engine::AudioSource* source = boxSound.Get();
    // May be null when no sound manager exists, in which case the move is silent.
    SoundManager* sounds = SoundManager::Existing();
    if (source && sounds && SoundManager::EffectsOn()) source->PlayOneShot(sounds->GetAudioClip("box_move_up"));
    // Owned by the window: the caption still hidden moves too.
    for (const auto& target : {std::pair{shadow.Get(), kShadowPos3}, std::pair{getTxt.Get(), kGetPos3}}) {
        engine::RectTransform* rect = target.first;
        if (!rect) continue;
        std::function<float()> get = [rect] { return rect->AnchoredPosition().y; };
        // Writes the current x back with the new y, so the tween moves the part vertically and
        // leaves its horizontal place alone.
        std::function<void(const float&)> set = [rect](const float& v) {
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
        };
        // With a raise of 140 the box area ends at 379 (239 + 140) and the caption at 201 (61 +
        // 140).
        engine::Tweens::To<float>(owner, get, set, target.second + raise, kMoveSeconds).SetEase(engine::Ease::Linear);
    }
    // Waits as long as the tweens run, so the caption appears at its final height and the cards
    // start after the move.
    co_await engine::WaitSeconds(kMoveSeconds);
    if (engine::RectTransform* title = getTxt.Get()) title->GetGameObject()->SetActive(true);
    co_await ShowCardsInSlots(cards, slots, kCardStep);
}

}  // namespace game
