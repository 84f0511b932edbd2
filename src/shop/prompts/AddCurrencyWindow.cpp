/*
 * Shows an amount of coins or cash gained, has it fly to its counter and then closes itself. Open
 * passes the kind and amount, OnEnter resets and fills the window, and OnDidEnter starts the
 * flight and its looping sound. From there messages lead: the first arrival starts the particles
 * and tells the counter to change, and the last one stops the effects and closes the window.
 * OnDidExit then announces that the reward animation is over.
 */
#include "src/shop/prompts/AddCurrencyWindow.h"

#include <functional>

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/anim/WaitForTween.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kSlideSeconds = 0.4f;
constexpr float kSlideFromY = -300;
const engine::Vector3 kIconStartSize{90, 90, 1};
const engine::Vector3 kIconEndSize{70, 70, 1};

// A missing point gives the world origin, so the flight still runs, only from or to the wrong
// place.
engine::Vector3 WorldPoint(const engine::Handle<engine::GameObject>& point) {
    const engine::GameObject* object = point.Get();
    return object ? object->GetTransform().Position() : engine::Vector3{};
}

// Accepts null, so callers can pass on a handle's result untested.
void ShowParticles(engine::ParticleSystem* particles, bool shown) {
    if (!particles) return;
    if (shown) {
        particles->GetGameObject()->SetActive(true);
        particles->Play();
    } else {
        particles->Stop();
        particles->GetGameObject()->SetActive(false);
    }
}

}  // namespace

AddCurrencyWindow::AddCurrencyWindow() { _windowLayer = UIWindowLayer::Pop; }

void AddCurrencyWindow::Open(CurrencyAnimType type, int amount) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // The kind and amount are captured by value, so the callback does not depend on Open still
    // running. A window of another type is left untouched.
    ui->Show(UIWindowName::AddCurrency, true, [type, amount](BaseWindow* window) {
        if (auto* pop = dynamic_cast<AddCurrencyWindow*>(window)) {
            pop->AnimType = type;
            pop->AddNum = amount;
        }
    });
}

void AddCurrencyWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* frame = root.FindChild("frame")) frame_ = engine::RectTransform::Of(frame);
    if (!frame_) engine::Log::Error("UI: " + root.Name() + " lacks frame; check its template");
    icon_ = Part<engine::Image>(root, "frame/icon");
    currency_ = Part<engine::Text>(root, "frame/currency");
    anim_ = Part<UICoinAnimation>(root, "anim");
    coinPar_ = Part<engine::ParticleSystem>(root, "coinPar");
    cashPar_ = Part<engine::ParticleSystem>(root, "cashPar");
    source_ = Part<engine::AudioSource>(root, "source");
    // Pairs each path with the handle it fills, so a missing point is logged by name and the
    // others are still looked up.
    const std::pair<const char*, engine::Handle<engine::GameObject>*> points[] = {
        {"SpawnPos", &spawnPos_}, {"DstPosCoin", &dstPosCoin_}, {"DstPosCash", &dstPosCash_}};
    for (const auto& [path, point] : points) {
        *point = root.FindChild(path);
        if (!*point) engine::Log::Error("UI: " + root.Name() + " lacks " + path + "; check its template");
    }
}

// One table serves both directions, so a message added here is also removed when listening ends.
void AddCurrencyWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (AddCurrencyWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_FirstArrive, &AddCurrencyWindow::OnFirstArrive},
        {MessageDefine::Msg_AllArrive, &AddCurrencyWindow::OnAllArrive},
    };
    Bus().Listen(on, this, table);
}

void AddCurrencyWindow::OnEnter() {
    // The sound manager decides whether effects sound.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{kEnterSound, false});
    // Input stays off during the entrance; OnDidEnter turns it on.
    SetInteractable(false);
    StopEffects();  // a cached instance may have been closed mid-flight
    if (engine::Text* text = currency_.Get())
        text->SetText(engine::NumberFormat::Format("{0:N0}", AddNum, ProjectConst::GetCurrentCulture()));
    if (engine::Image* icon = icon_.Get()) icon->SetSprite(IsCash() ? cashBgSprite : coinBgSprite);
}

// The fade and the slide start together, but only the slide is awaited: its 0.4 seconds outlast
// the fade's 0.3. Without a canvas group there is no fade, and without a frame the routine ends at
// once.
engine::Routine AddCurrencyWindow::EnterAnimatoion() {
    engine::CanvasGroup* group = GetCanvasGroup();
    if (group) {
        group->SetAlpha(0);
        std::function<float()> get = [group] { return group->Alpha(); };
        std::function<void(const float&)> set = [group](const float& v) { group->SetAlpha(v); };
        fade_ = engine::Tweens::To<float>(*group, get, set, 1.0f, kFadeSeconds).SetEase(engine::Ease::InSine);
    }
    engine::RectTransform* frame = frame_.Get();
    if (!frame) co_return;
    frame->SetAnchoredPosition({0, kSlideFromY});
    std::function<float()> get = [frame] { return frame->AnchoredPosition().y; };
    // Only y is driven, from -300 up to 0; x is read back on each step and written unchanged.
    std::function<void(const float&)> set = [frame](const float& y) {
        frame->SetAnchoredPosition({frame->AnchoredPosition().x, y});
    };
    slide_ = engine::Tweens::To<float>(*frame, get, set, 0.0f, kSlideSeconds).SetEase(engine::Ease::OutSine);
    co_await engine::WaitForTween(slide_);
}

void AddCurrencyWindow::OnDidEnter() {
    SetInteractable(true);
    const bool cash = IsCash();
    if (UICoinAnimation* anim = anim_.Get()) {
        // Sprite and destination both follow `cash`, so the pieces fly to the counter of their own
        // currency.
        anim->Animate(false, cash ? cashSprite : coinSprite, WorldPoint(spawnPos_),
                      WorldPoint(cash ? dstPosCash_ : dstPosCoin_), kIconStartSize, kIconEndSize);
    }
    engine::AudioSource* source = source_.Get();
    if (source && SoundManager::EffectsOn()) {
        source->SetClip(cash ? cashSound : coinSound);
        // The clip repeats for as long as the flight lasts, and StopEffects ends it.
        source->SetLoop(true);
        source->Play();
    }
}

void AddCurrencyWindow::OnPause() { SetInteractable(false); }
void AddCurrencyWindow::OnResume() { SetInteractable(true); }

// The payload must hold a float, the seconds passed on to the counter's message; anything else is
// ignored, and neither particles nor counter start.
void AddCurrencyWindow::OnFirstArrive(const funmsg::Payload& payload) {
    const float* seconds = PayloadAs<float>(payload);
    if (!seconds) return;
    const bool cash = IsCash();
    ShowParticles(cash ? cashPar_.Get() : coinPar_.Get(), true);
    UnsafeMsgCenter::Instance().RunListener(
        cash ? MessageDefine::Msg_CashStartChange : MessageDefine::Msg_CoinStartChange, *seconds);
}

// The effects stop before the window is asked to close, so the looping sound does not run on into
// the exit.
void AddCurrencyWindow::OnAllArrive(const funmsg::Payload&) {
    StopEffects();
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
}

// Stops both kinds, whichever was playing, because a reused window may have shown the other
// currency last time.
void AddCurrencyWindow::StopEffects() {
    ShowParticles(coinPar_.Get(), false);
    ShowParticles(cashPar_.Get(), false);
    if (engine::AudioSource* source = source_.Get()) source->Stop();
}

// There is no closing animation, just a wait of one frame.
engine::Routine AddCurrencyWindow::ExitAnimatoion() { co_await engine::NextFrame(); }

// The message goes out after the base class has finished its own exit work, so its listeners run
// when that is done.
void AddCurrencyWindow::OnDidExit() {
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);
}

}  // namespace game
