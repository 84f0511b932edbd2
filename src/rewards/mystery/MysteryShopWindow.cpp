#include "src/rewards/mystery/MysteryShopWindow.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/net/SyncReply.h"
#include "src/shell/TimeManager.h"
#include "src/shell/Tips.h"
#include "src/shell/UIManager.h"

namespace game {

void MysteryShopWindow::OnEnter() {
    HomeStandInWindow::OnEnter();
    inited_ = true;
    clock_.Enter();
    DataCache::Instance().CheckDot();
}

void MysteryShopWindow::Update() {
    HomeStandInWindow::Update();
    DataCache& cache = DataCache::Instance();
    if (!inited_ || !cache.mysteryInfo) return;
    if (clock_.Frame(*cache.mysteryInfo, engine::Time::DeltaTime(), TimeManager::GetCurrentTimeUnix()))
        RequestState();
}

void MysteryShopWindow::OnApplicationPause(bool paused) {
    if (paused)
        clock_.Pause(TimeManager::GetCurrentTimeUnix());
    else
        clock_.Resume(TimeManager::GetCurrentTimeUnix());
}

void MysteryShopWindow::OnApplicationFocus(bool focused) {
    if (focused) clock_.Resume(TimeManager::GetCurrentTimeUnix());
}

void MysteryShopWindow::RequestState() {
    if (HttpNetWork* net = HttpNetWork::GetInstance())
        net->RequestMysteryInfo(NetCallback::Bind(this, &MysteryShopWindow::OnSuccess));
}

void MysteryShopWindow::OnSuccess(const NetResponse& data) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
    clock_.Answered(TimeManager::GetCurrentTimeUnix(), false);
    if (data.IsError) {
        if (HttpNetWork::isConnect) {
            Tips::Double(
                data.Error, "Cancel", "Retry", nullptr,
                [self = engine::Handle<MysteryShopWindow>(this)] {
                    if (MysteryShopWindow* window = self.Get()) window->RequestState();
                },
                false);
        } else {
            Tips::LostConnection(false);
        }
        return;
    }
    std::optional<SyncReply<MysteryInfoNetData>> reply =
        SyncReply<MysteryInfoNetData>::Read(data.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200") {
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    if (!reply->data) {
        engine::Log::Error("mystery-shop: unreadable state: " + reply->error);
        Tips::Single(data.Error, "Continue", nullptr, false);
        return;
    }
    clock_.Answered(TimeManager::GetCurrentTimeUnix(), true);
    DataCache& cache = DataCache::Instance();
    cache.mysteryInfo = std::move(*reply->data);
    cache.CheckDot();
}

}  // namespace game
