/*
 * Shows the result of a ladder week and lets the player claim its reward. Awake binds the parts
 * and Start fills them once, choosing the box view when the player's own row carries a box and the
 * list view otherwise. Claim, OnClaim and OfferRetry form a loop that carries the same reward id
 * until the server grants it or the player cancels. Callbacks that outlast a call hold a handle to
 * the window and do nothing once it is gone.
 */
#include "src/challenge/rank/LadderCheckOutWindow.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/LadderLastPage.h"
#include "src/challenge/rank/LadderPackPanel.h"
#include "src/challenge/rank/RankList.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/LadderRules.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Passes null through, so a button that the template lacks gives an empty handle instead of a
// crash.
engine::GameObject* ObjectOf(engine::Button* button) { return button ? button->GetGameObject() : nullptr; }

}  // namespace

LadderCheckOutWindow::LadderCheckOutWindow() { _windowLayer = UIWindowLayer::Pop; }

void LadderCheckOutWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    ladderIcon = Part<engine::Image>(root, "bg/ladderIcon");
    ladderName = Part<engine::Text>(root, "bg/ladderName");
    ladderIncome = Part<engine::Text>(root, "bg/ladderIncome");
    ladderHead = Part<engine::Image>(root, "bg/ladderHead");
    ladderFrame = Part<engine::Image>(root, "bg/ladderFrame");
    up = Part<engine::RectTransform>(root, "bg/up");
    down = Part<engine::RectTransform>(root, "bg/down");
    ladderRank = Part<engine::Text>(root, "bg/ladderRank");
    rankPanel = TemplateChild(root, "bg/rankPanel");
    pack = Part<LadderPackPanel>(root, "bg/boxPanel");
    boxPanel = pack ? pack->GetGameObject() : nullptr;
    btnRank = ObjectOf(Part<engine::Button>(root, "bg/btnRank"));
    btnBack = ObjectOf(Part<engine::Button>(root, "bg/btnBack"));
    btnClaim = ObjectOf(Part<engine::Button>(root, "bg/btnClaim"));
    btnOK = ObjectOf(Part<engine::Button>(root, "bg/btnOK"));
    bg = Part<engine::RectTransform>(root, "bg");
    rankPos = Part<engine::RectTransform>(root, "rankPos");
    BindButton("bg/btnRank", [this] { OnClickLastRank(); });
    BindButton("bg/btnBack", [this] { OnClickBack(); });
    BindButton("bg/btnClaim", [this] { OnClickClaim(); });
    BindButton("bg/btnOK", [this] { OnClickOK(); });
}

void LadderCheckOutWindow::Start() {
    BaseWindow::Start();
    Fill();
}

// Stops the tween that moves the arrow, as the arrow goes with the window. With status 1 no tween
// was started and the handle is still in its initial state.
void LadderCheckOutWindow::OnDestroy() { arrowBob_.Kill(); }

void LadderCheckOutWindow::Fill() {
    DataCache& cache = DataCache::Instance();
    if (cache.current_week) {
        engine::Settings::Instance().SetString(WeekKey(UserData::GetInstance().user_id), *cache.current_week);
    } else {
        engine::Log::Warning("LadderCheckOut: no current week from the server; the week is not marked as seen");
    }
    // Must be worked out before CheckOutList runs: that call puts this week's rows into an empty
    // cached list, after which the test could no longer tell whether last week's list was given.
    const bool listGiven = cache.rankCheckOutData && !cache.rankCheckOutData->rank.empty();
    ladderData = LadderLastPage::CheckOutList();
    FillBadge();
    ShowArrow(ladderData.ladder_info.ladder_status);
    const std::string myRanking = Term("My Ranking") + ": ";
    // Without last week's list the place is taken from this week's data, or is 0 when that is
    // missing too. The borrowed rows are never searched for a reward, so no claim is offered for
    // them.
    if (!listGiven) {
        const int place = cache.rankLevelData ? cache.rankLevelData->ladder_info.rank_current : 0;
        if (engine::Text* text = ladderRank.Get()) text->SetText(myRanking + std::to_string(place));
        ShowListView();
        return;
    }
    if (engine::Text* text = ladderRank.Get())
        text->SetText(myRanking + std::to_string(ladderData.ladder_info.rank_current));
    const RankCellData* own = LadderOwnRow(ladderData);
    // Box id 0 means that the place earned no box. `own` points into `ladderData`, a member, so it
    // stays valid while the view is set up.
    if (own && own->rank_reward_box_id != 0) {
        ShowBoxView(*own);
    } else {
        if (!own) engine::Log::Warning("LadderCheckOut: the list has not the player at his place; no reward shown");
        ShowListView();
    }
}

// Without a current rule the level falls back to the cached one and the bonus to 0 percent, so the
// badge is still drawn.
void LadderCheckOutWindow::FillBadge() {
    const std::optional<LadderRule>& rule = DataCache::Instance().currentRule;
    const int level = rule ? rule->ladder_level : DataCache::Instance().ladder_level;
    LadderBadge::Show(ladderIcon.Get(), ladderName.Get(), level);
    if (engine::Text* income = ladderIncome.Get()) income->SetText(LadderBonus::Percent(rule ? rule->income_add : 0));
    LadderBadge::ShowHeadAndFrame(ladderHead.Get(), ladderFrame.Get(), level);
}

// Status 0 shows the down arrow, 1 shows none, and any other value shows the up arrow: with 2,
// `relegated` is false and `promoted` is true. Both arrows are set, so at most one is visible
// whatever the template had active.
void LadderCheckOutWindow::ShowArrow(int status) {
    const bool relegated = status == 0;
    const bool promoted = status != 0 && status != 1;
    if (engine::RectTransform* arrow = up.Get()) arrow->GetGameObject()->SetActive(promoted);
    if (engine::RectTransform* arrow = down.Get()) arrow->GetGameObject()->SetActive(relegated);
    if (promoted || relegated) arrowBob_ = LadderArrow::Bob(promoted ? up : down, kArrowBob);
}

void LadderCheckOutWindow::ShowBoxView(const RankCellData& own) {
    // Kept for OnClaim, which needs the quality to open the right box when the grant arrives.
    boxQuality_ = own.rank_reward_box_quality;
    // The slot has to be set before the panel is shown: the panel fills itself once, in its Start,
    // and does not redraw for a slot set afterwards.
    if (LadderPackPanel* panel = pack.Get()) panel->SetSlot(own.rand_reward_box_item);
    SetShown(boxPanel, true);
    SetShown(btnRank, true);
    SetShown(btnBack, true);
    SetShown(btnClaim, true);
    SetShown(rankPanel, false);
    SetShown(btnOK, false);
}

// The exact reverse of ShowBoxView: each of the six parts is set in both methods, so the result
// does not depend on the state before. A part added to one view needs its line in the other.
void LadderCheckOutWindow::ShowListView() {
    SetShown(rankPanel, true);
    SetShown(btnOK, true);
    SetShown(boxPanel, false);
    SetShown(btnRank, false);
    SetShown(btnBack, false);
    SetShown(btnClaim, false);
}

// Swaps only the two panels. The claim button keeps its state, so a waiting reward can also be
// claimed while the list is on view.
void LadderCheckOutWindow::OnClickLastRank() {
    SetShown(boxPanel, false);
    SetShown(rankPanel, true);
}

void LadderCheckOutWindow::OnClickBack() {
    SetShown(boxPanel, true);
    SetShown(rankPanel, false);
}

void LadderCheckOutWindow::OnClickOK() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, true);
}

// The id sent to the server comes from the list's `ladder_info`, while the box on display comes
// from the player's row.
void LadderCheckOutWindow::OnClickClaim() { Claim(ladderData.ladder_info.rank_reward_id); }

// Entered from the claim button and again from the retry dialog. Each entry raises the Waiting
// overlay, which OnClaim closes.
void LadderCheckOutWindow::Claim(int32_t rewardId) {
    UIManager* ui = UIManager::Instance();
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!ui || !net) {
        engine::Log::Error("LadderCheckOut: no window manager or server client; the reward cannot be claimed");
        return;
    }
    ui->Show(UIWindowName::Waiting);
    engine::Handle<LadderCheckOutWindow> self(this);
    net->ReceiveLadderReward(rewardId, NetCallback(self, [self, rewardId](const NetResponse& response) {
                                 // The handle is resolved when the reply arrives, not when the
                                 // request is sent, as the window may be destroyed in between.
                                 if (LadderCheckOutWindow* window = self.Get()) window->OnClaim(response, rewardId);
                             }));
}

void LadderCheckOutWindow::OnClaim(const NetResponse& response, int32_t rewardId) {
    UIManager* ui = UIManager::Instance();
    // Closed before the outcome is looked at, so no path leaves the overlay over the retry dialog
    // or the opened box.
    if (ui) ui->Close(UIWindowName::Waiting);
    const std::optional<OpenBoxCondom> reply =
        response.NetWorkError ? std::nullopt : OpenBoxCondom::Read(response.Data, JsonMapper::Mode::Plain);
    // A network error and an unreadable body both end here. It is then unknown what the server
    // did, so the retry is offered and the OK button stays as it was.
    if (!reply) {
        OfferRetry(response.Error, rewardId);
        return;
    }
    if (reply->code != "200" || !reply->data) {
        if (reply->code == "200") engine::Log::Error("LadderCheckOut: the granted reward does not read: " + reply->error);
        // A refusal the server keeps repeating must not trap the player: OK closes with the reward waiting.
        OfferRetry(response.Error, rewardId);
        SetShown(btnOK, true);
        return;
    }
    DataCache::Instance().LadderReceiveStatus = 1;
    const OpenBoxReward& reward = reply->data->reward;
    // The grant is applied before the box is revealed, so the player's goods do not depend on the
    // opening being watched to its end.
    OpenBoxGrant::Apply(reward, reply->data->balances);
    // With the claim button gone the granted reward cannot be requested again from here, and OK
    // becomes the way out.
    SetShown(btnClaim, false);
    SetShown(btnOK, true);
    // The box level is the row's quality plus two: quality 1 opens the box whose BoxLevel value is
    // 3.
    OpenBoxGrant::Reveal(static_cast<BoxLevel>(boxQuality_ + 2), reward);
}

// Retry sits on the right here, unlike in the career lookup. Cancel gets no handler: the claim
// button is still shown, so the player can start again from there.
void LadderCheckOutWindow::OfferRetry(const std::string& error, int32_t rewardId) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    engine::Handle<LadderCheckOutWindow> self(this);
    ui->Show(UIWindowName::TipsDoubleButton, true, [error, self, rewardId](BaseWindow* window) {
        auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
        if (!tips) return;
        tips->SetTipInfo(error, Term("Cancel"), Term("Retry"));
        tips->OnClickRightButton = [self, rewardId] {
            if (LadderCheckOutWindow* window = self.Get()) window->Claim(rewardId);
        };
    });
}

engine::Routine LadderCheckOutWindow::ExitAnimatoion() {
    // Full opacity keeps the body visible while it shrinks.
    if (engine::CanvasGroup* group = GetCanvasGroup()) group->SetAlpha(1);
    if (engine::RectTransform* body = bg.Get()) {
        engine::Tweens::LocalScale(body->GetTransform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::OutQuad);
        // Without a target the body shrinks where it stands.
        if (engine::RectTransform* target = rankPos.Get())
            engine::Tweens::Move(body->GetTransform(), target->GetTransform().Position(), kFlySeconds)
                .SetEase(engine::Ease::OutSine);
    }
    // The wait must outlast the longer tween: the shrink ends after 0.5 s and the flight after
    // 0.58 s, so 0.7 s leaves 0.12 s to spare. Raise it when either tween is made longer.
    co_await engine::WaitSeconds(kExitSeconds);
}

void LadderCheckOutWindow::OnDidExit() {
    // The base runs first, so listeners hear of the close once the window's own exit is done.
    // Nothing after this call touches a member.
    BaseWindow::OnDidExit();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_LadderClose);
}

}  // namespace game
