#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

struct NetResponse;

// The partner channel's gift-code entry (window CDKey). The typed key goes to the partner through the
// native layer; an accepted key's answer text ("Msg_CDKeyResult") is sent with a fresh verification code
// to the game server, which checks it with the partner and grants the key's rewards; they are credited and
// shown in `GetReward` while this window stays open. The partner's answer is awaited kPartnerWaitSeconds
// of real time; one that comes later is ignored. Layout parts: "Bg" (scaled in on entry), "Bg/keyField"
// (input field, its child "text" shows it), "Bg/btnUse", "Bg/btnClose". Main thread.
class CDKeyWindow : public DialogWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kPartnerWaitSeconds = 15;
    static constexpr int kMaxKeyLength = 64;

    CDKeyWindow();

    void Awake() override;

    void OnClickObtain();
    void OnClickClose() override;
    void OnCDKeyResult(const funmsg::Payload& data);

protected:
    void OnEnter() override;
    void OnExit() override;

private:
    void Listen(bool on) override;
    engine::Routine WaitForPartner();
    void StopWaitingForPartner();
    void RequestCode();
    void OnGetCode(const NetResponse& response);
    void SendClaim();
    void OnReward(const NetResponse& response);
    void OfferRetry(const NetResponse& response, void (CDKeyWindow::*step)());

    engine::Handle<engine::InputField> _inputField;
    engine::RoutineHandle partnerWait_;
    bool awaitingPartner_ = false;
    std::string answer_;  // the partner's answer for the claim in progress
    std::string code_;    // its verification code, kept for a retry
};

}  // namespace game
