/*
 * Connects the contact buttons to native calls and shows the dialogs around the WeChat one. A tap
 * on the WeChat button copies the account name, then offers to open WeChat; if the app is reported
 * missing, that arrives separately as Msg_NoWechat and is answered with its own dialog.
 */
#include "src/home/settings/AboutWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "src/data/tables/PlatformConfig.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Says that the WeChat ID has been copied and asks the player to search for it in WeChat and
// follow it.
constexpr const char* kCopied = "微信号已经成功复制，请前往微信搜索并关注！";
constexpr const char* kLater = "稍后前往";
constexpr const char* kFollow = "前往关注";
// Says that WeChat was not found and must be installed first.
constexpr const char* kNotInstalled = "检测到您没有安装微信，请安装后再使用！";
constexpr const char* kOk = "确定";

}  // namespace

void AboutWindow::Awake() {
    PopUpWindow::Awake();
    Wechat = engine::Handle<engine::GameObject>(TemplateChild(*GetGameObject(), "Bg/Wechat"));
    BindButton("Bg/Wechat/btnWechat", [this] { OnClickWechat(); });
    BindButton("Bg/phoneNumber", [this] { OnClickPhoneNumber(); });
    BindButton("Bg/email", [this] { OnClickEmail(); });
}

void AboutWindow::Start() {
    BaseWindow::Start();
    Init();
}

// Once per instance: the switch is not asked again while the window stays cached.
void AboutWindow::Init() {
    if (engine::GameObject* entry = Wechat.Get()) entry->SetActive(SDKManager::SwitchState("wechat"));
}

void AboutWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (AboutWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_NoWechat, &AboutWindow::OnNoWechat},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

void AboutWindow::OnClickWechat() {
    SDKManager::CopyWechat(PlatformConfig::GetString(kWechatKey));
    // The dialog can still be open when the window is gone, so the callback holds a handle and
    // tests it in place of a bare this.
    engine::Handle<AboutWindow> self(this);
    Tips::DoubleWritten(kCopied, kLater, kFollow, nullptr, [self] {
        if (AboutWindow* about = self.Get()) about->OnGotoWechat();
    });
}

void AboutWindow::OnGotoWechat() { SDKManager::GotoWechat(); }

void AboutWindow::OnNoWechat(const funmsg::Payload&) { Tips::SingleWritten(kNotInstalled, kOk, nullptr); }

void AboutWindow::OnClickPhoneNumber() { SDKManager::CallPhone(PlatformConfig::GetString(kPhoneKey)); }

void AboutWindow::OnClickEmail() { SDKManager::GotoEmail(PlatformConfig::GetString(kEmailKey)); }

}  // namespace game
