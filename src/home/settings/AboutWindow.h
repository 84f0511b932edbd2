#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/PopUpWindow.h"

namespace game {

// The customer-service contacts of the partner channel (window About): copy the WeChat account name and go
// to WeChat, call the service telephone, write an e-mail. The contacts are settings of the platform file
// (kPhoneKey, kWechatKey, kEmailKey); every native call does nothing off the partner channel. The WeChat
// entry is decided once per instance by the remote switch "wechat". Its dialogs show their texts as written.
// Main thread.
//
// Layout parts under "Bg": "Wechat" (with "btnWechat"), "phoneNumber" (button), "email" (button),
// "btnClose".
class AboutWindow : public PopUpWindow {
public:
    AboutWindow() : PopUpWindow(kFadeSeconds, "Bg/btnClose") {}

    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kPhoneKey = "supportPhone";
    static constexpr const char* kWechatKey = "supportWechat";
    static constexpr const char* kEmailKey = "supportEmail";

    void Awake() override;
    void Start() override;

    void OnClickWechat();
    void OnClickPhoneNumber();
    void OnClickEmail();
    void OnGotoWechat();
    void OnNoWechat(const funmsg::Payload& data);

private:
    void Init();
    void Listen(bool on) override;

    engine::Handle<engine::GameObject> Wechat;
};

}  // namespace game
