/*
 * Shows the daily video box from a copy of the cached BonusData and claims its reward over the
 * network. OnEnter takes the copy and Draw fills the widgets that Awake looked up, so later cache
 * changes don't reach the screen until the next entry. A click on the open button sends the item
 * id, and OnOpen either offers a retry or books the reward, tells listeners, closes the window and
 * starts the reveal. `level`, set by Draw, ends up in the analytics event name.
 */
#include "src/rewards/gifts/daily/VideoTaskWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetCallback.h"
#include "src/platform/analytics/Statistics.h"
#include "src/rewards/boxes/BoxLevel.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/rewards/gifts/daily/VideoTaskProgress.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// The box look of a video-box quality: 1 to 4 map onto the box levels two above them, anything else green.
BoxLevel BoxOf(int quality) {
    return quality >= 1 && quality <= 4 ? static_cast<BoxLevel>(quality + 2) : BoxLevel::Green;
}

}  // namespace

VideoTaskWindow::VideoTaskWindow() { _windowLayer = UIWindowLayer::Pop; }

void VideoTaskWindow::Awake() {
    DialogWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    views_.Bind(root);
    const char* looks[] = {"Bg/greenObj/", "Bg/blueObj/", "Bg/yellowObj/"};
    // Part names are numbered from 1 in the order of `looks`: for i = 1 the coin text is
    // "Bg/blueObj/coinNum2".
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        coinNums_[i] = engine::Handle<engine::Text>(Part<engine::Text>(root, (looks[i] + ("coinNum" + n)).c_str()));
        cashNums_[i] = engine::Handle<engine::Text>(Part<engine::Text>(root, (looks[i] + ("cashNum" + n)).c_str()));
    }
    openObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/OpenObj"));
    progressObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/ProgressObj"));
    gotObj_ = engine::Handle<engine::GameObject>(TemplateChild(root, "Bg/GotObj"));
    progressTxt_ = engine::Handle<engine::Text>(Part<engine::Text>(root, "Bg/ProgressObj/VideoBoxProgressTxt"));
    progress_ = engine::Handle<engine::Image>(Part<engine::Image>(root, "Bg/ProgressObj/VideoBoxProgress"));
    boxImg_ = engine::Handle<engine::Image>(Part<engine::Image>(root, "Bg/VideoBoxImg"));
    BindButton("Bg/OpenObj", [this] { OnClickOpen(); });
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

void VideoTaskWindow::OnEnter() {
    DialogWindow::OnEnter();
    // An empty cache gives a default BonusData, so Draw has a record to read in either case.
    bonusData = DataCache::Instance().bonusData.value_or(BonusData{});
    Draw();
}

void VideoTaskWindow::OnClickClose() {
    // Closing without destroying matters to OnOpen, which still reads bonusData after this call.
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::VideoTask, true, false);
}

void VideoTaskWindow::Draw() {
    const GameData& game = GameData::GetInstance();
    auto category = game.ItemData.find(bonusData.video_box_item_id);
    // The look follows the quality in the item table, while the box picture and the reveal follow
    // video_box_quality from the bonus data. An item id the table lacks counts as quality 0, which
    // gives the green look and level 1.
    level = views_.Draw(category == game.ItemData.end() ? 0 : static_cast<int>(category->second.quality)).level;
    if (engine::RectTransform* bg = look_.Panel()) bg->SetSizeDelta({bg->SizeDelta().x, kHeight});
    // The numbers go into the three looks alike, so whichever one views_.Draw left visible is
    // filled.
    for (int i = 0; i < 3; ++i) {
        if (engine::Text* t = coinNums_[i].Get()) t->SetText(std::to_string(bonusData.video_box_coin));
        if (engine::Text* t = cashNums_[i].Get()) t->SetText(std::to_string(bonusData.video_box_cash));
    }
    const VideoTaskProgress progress = VideoTaskProgress::Today(bonusData);
    const std::string picture = VideoTaskProgress::BoxSprite(bonusData.video_box_quality);
    if (engine::Image* img = boxImg_.Get(); img && !picture.empty()) img->SetSprite(picture);
    SetShown(gotObj_, progress.taken);
    // A taken box hides both the button and the progress bar; the early return keeps the Ready()
    // lines below from showing one of them again.
    if (progress.taken) {
        SetShown(openObj_, false);
        SetShown(progressObj_, false);
        return;
    }
    if (engine::Text* t = progressTxt_.Get()) t->SetText(progress.Text());
    if (engine::Image* bar = progress_.Get()) bar->SetFillAmount(progress.fill);
    SetShown(openObj_, progress.Ready());
    SetShown(progressObj_, !progress.Ready());
}

void VideoTaskWindow::OnClickOpen() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Leaving before ShowWaiting matters: without a request no reply would come to close the
    // waiting overlay.
    if (!net) return;
    ShowWaiting();
    net->OpenVideoBox(bonusData.video_box_item_id, NetCallback::Bind(this, &VideoTaskWindow::OnOpen));
}

void VideoTaskWindow::OnOpen(const NetResponse& response) {
    // Runs ahead of the checks so that the overlay is gone on failure as well as on success.
    CloseWaiting();
    const std::optional<OpenBoxCondom> reply =
        response.NetWorkError ? std::nullopt : OpenBoxCondom::Read(response.Data, JsonMapper::Mode::Plain);
    // The reply counts as a success when it parses, carries the texts "200" and "true" and has
    // data; the code below dereferences reply->data on the strength of this test.
    if (!reply || reply->code != "200" || reply->success != "true" || !reply->data) {
        // The retry may be pressed after the window is gone, so the callback holds a handle and
        // tests it instead of capturing `this`.
        Tips::OfferRetry(response.Error, [self = engine::Handle<VideoTaskWindow>(this)] {
            if (self) self.Get()->OnClickOpen();
        });
        return;
    }
    // The flag is cleared in the cache and in the window's copy before RunListener below, so a
    // listener that reads the cache finds the new state.
    if (std::optional<BonusData>& cached = DataCache::Instance().bonusData) cached->video_box_receive = false;
    bonusData.video_box_receive = false;
    const OpenBoxReward& reward = reply->data->reward;
    OpenBoxGrant::Apply(reward, reply->data->balances);
    Statistics::GA_DesignEvent("daily_video_chest_" + std::to_string(level));
    if (reward.cash > 0)
        Statistics::GA_SourceEvent(ResourceFlow::Source, "cash", static_cast<float>(reward.cash), "cashItem", "openBox");
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoStateChange);
    OnClickClose();
    // A video_box_quality of 2 reveals box level 4, and 5 reveals the green box.
    OpenBoxGrant::Reveal(BoxOf(bonusData.video_box_quality), reward);
}

}  // namespace game
