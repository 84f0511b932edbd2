#pragma once

#include <string>
#include <utility>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/dialogs/DialogWindow.h"
#include "src/shell/windows/BaseWindow.h"

namespace game {

struct NetResponse;

// The gift of the push notification that opened the app (window ReturnGift). Its opener fetches the one-use
// code and hands it over in the show callback (SetCode); a retry sends the same code and key again. The key
// stays in `SDKManager.oneSignalinfo` until a granted opening clears it. "Msg_ReturnGiftWindowClose" follows
// a closing without opening at once, and a granted opening once its box window has closed. Layout parts:
// "Bg" (scaled in on entry), "Bg/openBtn", "Bg/closeBtn". Main thread.
class ReturnGiftWindow : public DialogWindow {
public:
    ReturnGiftWindow();

    void Awake() override;
    void SetCode(std::string code) { code_ = std::move(code); }
    const std::string& Code() const { return code_; }

    void OnClickOpen();
    void OnClickClose() override;

protected:
    void OnEnter() override;

private:
    void OnReward(const NetResponse& response);
    void SetOpenable(bool on);

    engine::Handle<engine::Button> openBtn_;
    std::string code_;
};

}  // namespace game
