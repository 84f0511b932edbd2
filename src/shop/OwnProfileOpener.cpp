/*
 * Fetches the player's career record and opens the profile window on it. A tap runs the checks,
 * turns the button off, shows the waiting window and sends the request; the answer handler then
 * resends, reports or opens the profile. The retry count carries over from one answer to the next,
 * so the handler can tell a silent repeat from a failure worth showing.
 */
#include "src/shop/OwnProfileOpener.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "src/data/cache/CareerCondom.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/ProfileRoad.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/Lobby.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

void SetInteractable(engine::Handle<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

void OwnProfileOpener::SetButton(engine::Button* button) { button_ = engine::Handle<engine::Button>(button); }

void OwnProfileOpener::Open() {
    if (gate_ == Gate::LobbyTouch && !Lobby::canTouch) return;
    if (!HttpNetWork::isLogin) {
        Tips::NeedLogin();
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (!ui || !HttpNetWork::GetInstance()) {
        engine::Log::Error("Profile: no window manager or server client; the own profile cannot open");
        return;
    }
    SetInteractable(button_, false);
    ui->Show(UIWindowName::Waiting, false);
    Send();
}

void OwnProfileOpener::Send() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->GetCareerInfo(NetCallback(owner_, [this](const NetResponse& data) { OnGetCareerInfo(data); }));
}

void OwnProfileOpener::OnGetCareerInfo(const NetResponse& data) {
    SetInteractable(button_, true);
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    if (data.IsError && HttpNetWork::isConnect) {
        // With kSilentRetries at 2, the first and second failures each resend and the third brings
        // the dialog, so one tap sends three requests at most. The waiting window stays up in
        // between.
        if (tryTime_ < kSilentRetries) {
            ++tryTime_;
            Send();
            return;
        }
        tryTime_ = 0;
        ui->Close(UIWindowName::Waiting);
        Tips::Double(
            data.Error, "Retry", "Cancel",
            [owner = owner_, this] {
                // The opener lives inside its owner, so the handle is tested before anything of
                // this object is touched.
                if (owner.Get()) Open();
            },
            nullptr, false);
        return;
    }
    ui->Close(UIWindowName::Waiting);
    if (data.IsError) {
        // The silent retries already made are kept: the count starts over only after an answer.
        Tips::LostConnection(false);
        return;
    }
    tryTime_ = 0;
    const std::optional<CareerCondom> reply = CareerCondom::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data) {
        // Only a "200" whose data cannot be used is logged; a refusal by another code just shows
        // its message.
        if (reply && reply->code == "200")
            engine::Log::Error("Profile: the career reply does not read (" + reply->error +
                               "); the profile stays shut");
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    ProfileRoad::onHome = ui->IsWindowInShowing(UIWindowName::Home);
    // Stored before the window is shown, so the record is already in place when the profile opens.
    DataCache::Instance().careerData = *reply->data;
    ui->Show(UIWindowName::Profile, true, [](BaseWindow* window) {
        ProfileRoad::Fill(window, ProfileRoad::Card{});
    });
}

}  // namespace game
