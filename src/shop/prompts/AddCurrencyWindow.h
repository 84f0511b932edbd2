#pragma once

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

class UICoinAnimation;

// Which currency the reward pop-up shows and flies; any value but Coin acts as Cash.
enum class CurrencyAnimType { Coin = 0, Cash = 1 };

// The reward pop-up (window AddCurrency): the amount with the big currency picture, then a flight of icons
// into the coin or cash counter, which rolls to the stored balance from the first landing over the flight's
// spawn duration, a burst at the counter, and the close after the last landing, followed by
// "Msg_RewardAnimOver". It never changes a balance: the opener stores it first (UIChangeNow false for the
// counter to roll) and sets AnimType and AddNum in the set-up callback. Everything happens on entering, so a
// cached instance acts as a new one; the back key does nothing. Template parts: "frame" (slides in) with
// "frame/icon" (Image) and "frame/currency" (Text), "anim" (UICoinAnimation), the points "SpawnPos",
// "DstPosCoin" and "DstPosCash", the particles "coinPar" and "cashPar", and "source" (AudioSource).
// Main thread.
class AddCurrencyWindow : public BaseWindow {
public:
    static constexpr const char* kEnterSound = "wheel_get_normal";

    AddCurrencyWindow();

    // Opens the pop-up with `type` and `amount` (the balance already stored).
    static void Open(CurrencyAnimType type, int amount);

    CurrencyAnimType AnimType = CurrencyAnimType::Coin;
    int AddNum = 0;

    // Layout fields.
    std::string coinBgSprite;
    std::string cashBgSprite;
    std::string coinSprite;
    std::string cashSprite;
    std::shared_ptr<engine::AudioClip> coinSound;
    std::shared_ptr<engine::AudioClip> cashSound;

    void Awake() override;

    void OnFirstArrive(const funmsg::Payload& payload);
    void OnAllArrive(const funmsg::Payload& payload);

protected:
    void Listen(bool on) override;
    void OnEnter() override;
    engine::Routine EnterAnimatoion() override;
    void OnDidEnter() override;
    void OnPause() override;
    void OnResume() override;
    engine::Routine ExitAnimatoion() override;
    void OnDidExit() override;

private:
    bool IsCash() const { return AnimType != CurrencyAnimType::Coin; }
    void StopEffects();

    engine::Handle<engine::RectTransform> frame_;
    engine::Handle<engine::Image> icon_;
    engine::Handle<engine::Text> currency_;
    engine::Handle<UICoinAnimation> anim_;
    engine::Handle<engine::GameObject> spawnPos_;
    engine::Handle<engine::GameObject> dstPosCoin_;
    engine::Handle<engine::GameObject> dstPosCash_;
    engine::Handle<engine::ParticleSystem> coinPar_;
    engine::Handle<engine::ParticleSystem> cashPar_;
    engine::Handle<engine::AudioSource> source_;
    engine::TweenHandle fade_;
    engine::TweenHandle slide_;
};

}  // namespace game
