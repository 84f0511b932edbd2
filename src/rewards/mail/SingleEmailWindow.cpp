/*
 * Shows one mail from the copy in `EData` and carries out its link, collect and delete actions.
 * Entering fills the texts, buttons and reward cards. Collecting and deleting share one path: busy
 * overlay, request, then a retry dialog on a network error, the server's text on a refusal, or the
 * change to the cache on acceptance. After a collect the window stays open and `chain_` plays the
 * rewards, moved on by the animation-over message; after a delete it closes.
 */
#include "src/rewards/mail/SingleEmailWindow.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/net/ReplyCode.h"
#include "src/platform/bridge/LinkCheck.h"
#include "src/platform/bridge/LinkOpener.h"
#include "src/rewards/gifts/GetRewardCard.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/widgets/text/TextUnderline.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr int kInGameLink = 0;
constexpr int kWebLink = 1;

void SetText(engine::GameObject& root, const char* path, const std::string& text) {
    // A layout without this label is accepted; the text is then left out.
    if (auto* label = TemplatePart<engine::Text>(root, path)) label->SetText(text);
}

}  // namespace

SingleEmailWindow::SingleEmailWindow() : FadeInOutWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

void SingleEmailWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    // Held as handles because both are used again after Awake, and a part that is absent or
    // destroyed then reads as null.
    link_ = TemplateChild(root, "Bg/link");
    rewardRoot_ = TemplateChild(root, "Bg/rewardRoot");
    BindButton("Bg/btnClose", [this] { OnClickClose(); });
    BindButton("Bg/btnGet", [this] { OnClickGet(); });
    BindButton("Bg/btnDelete", [this] { OnClickDelete(); });
    BindButton("Bg/link", [this] { OnClickLink(); });
}

void SingleEmailWindow::Listen(bool on) {
    static constexpr std::pair<const char*, void (SingleEmailWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RewardAnimOver, &SingleEmailWindow::RewardAnim},
    };
    Bus().Listen(on, this, table);
}

void SingleEmailWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    // Filled here and not in Awake, because `EData` belongs to the showing and not to the
    // construction of the window.
    Init();
}

void SingleEmailWindow::OnExit() {
    FadeInOutWindow::OnExit();
    // Ends a reward sequence still under way, so it does not go on after the window has left.
    chain_.Stop();
}

void SingleEmailWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void SingleEmailWindow::OnClickClose() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::SingleEmail, true, true);
}

void SingleEmailWindow::Init() {
    engine::GameObject& root = *GetGameObject();
    SetText(root, "Bg/sender", EData.sender);
    SetText(root, "Bg/title", EData.title);
    SetText(root, "Bg/sendDate", EData.send_date);
    SetText(root, "Bg/expireDate", std::to_string(EData.expiry_date));
    SetText(root, "Bg/content", EData.content);
    if (engine::GameObject* link = link_.Get()) {
        link->SetActive(EData.have_link);
        if (EData.have_link) {
            // With an underline on the link the text goes through that component; without one it
            // is written to the plain label.
            if (auto* underline = link->GetComponent<TextUnderline>()) {
                underline->SetText(EData.link_show);
            } else {
                SetText(root, "Bg/link", EData.link_show);
            }
        }
    }
    ShowButtons();
    // Cleared before the attachment check, so a mail without rewards does not keep the cards of an
    // earlier fill.
    ClearCards();
    engine::GameObject* cards = rewardRoot_.Get();
    if (!EData.have_attachment || !cards) return;
    for (const RewardData& reward : EData.rewards) {
        // Coins and cash have cards of their own and every other id falls to the equipment card. A
        // mail with a coin reward and one item therefore makes one coin card and one equipment
        // card.
        const char* path = reward.item_id == RewardData::kCoin   ? GetRewardWindow::kCoinCard
                           : reward.item_id == RewardData::kCash ? GetRewardWindow::kCashCard
                                                                 : GetRewardWindow::kEquipCard;
        engine::GameObject* card = ResourcesManager::InstantiateSync(path, cards, "SingleEmailWindow");
        // One card that cannot be made is skipped and the others are still shown. This affects the
        // display alone, not what is collected.
        if (!card) continue;
        // The reward is set before the card is switched on, so it is in place by the time the card
        // becomes active.
        if (auto* look = card->GetComponent<GetRewardCard>()) look->data = reward;
        card->SetActive(true);
    }
}

void SingleEmailWindow::ClearCards() {
    engine::GameObject* cards = rewardRoot_.Get();
    if (!cards) return;
    // Counts down so that removing a child cannot shift those still to be visited. With three
    // children `i` takes 2, 1, 0; with none the test fails at once and the unsigned index is not
    // used.
    for (size_t i = cards->ChildCount(); i-- > 0;) engine::Destroy(cards->Child(i));
}

void SingleEmailWindow::ShowButtons() {
    engine::GameObject& root = *GetGameObject();
    // Exactly one of the two buttons is offered: a mail has to be collected before it can be
    // deleted from here.
    SetShown(root, "Bg/btnDelete", !EData.have_attachment);
    SetShown(root, "Bg/btnGet", EData.have_attachment);
}

// ---- The link.

void SingleEmailWindow::OnClickLink() {
    if (!EData.have_link) return;
    UIManager* ui = UIManager::Instance();
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    if (EData.link_type == kWebLink) {
        // The address comes with the mail's data, so its scheme is checked before it is handed to
        // the opener. A refused link is logged by mail id and the window stays open.
        if (!IsOpenableLink(EData.link_url, {"http", "https"})) {
            engine::Log::Warning("Mail: the link of mail " + EData.id +
                                 " is not an http or https address; it is not opened");
            return;
        }
        LinkOpener::Instance().Open(EData.link_url);
        return;
    }
    // A link type that is neither of the two constants does nothing, and neither does an in-game
    // link without a UIManager.
    if (EData.link_type != kInGameLink || !ui) return;
    const std::string& target = EData.link_url;
    if (target == "shop") {
        // The shop is a page of the home screen, so the inbox window under this one is closed as
        // well.
        ui->Close(UIWindowName::Email, true, false);
        OnClickClose();
        bus.RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
    } else if (target == "contact_us") {
        OnClickClose();
        ui->Show(UIWindowName::Contact);
    } else if (target == "lucky_wheel" || target == "super_wheel") {
        // Both wheels share one message, and the target name sent with it tells the listener which
        // one is meant. A target that matches no branch leaves the window open.
        OnClickClose();
        bus.RunListener(MessageDefine::Msg_Jump2Wheel, target);
    }
}

// ---- Collecting.

void SingleEmailWindow::OnClickGet() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    // Raised once a network object is known to exist, because the reply handler is what takes the
    // overlay down again.
    ShowWaiting();
    net->GetEmailReward(EData.id, NetCallback::Bind(this, &SingleEmailWindow::OnGetReward));
}

void SingleEmailWindow::OnGetReward(const NetResponse& response) {
    CloseWaiting();
    if (response.IsError) {
        Tips::Double(Tips::Term("Network error: Failed to receive"), "Retry", "Cancel",
                          [self = engine::Handle<SingleEmailWindow>(this)] {
                              // The retry runs the whole click again, overlay included; the handle
                              // covers a window destroyed while the dialog was open.
                              if (SingleEmailWindow* w = self.Get()) w->OnClickGet();
                          },
                          nullptr, false);
        return;
    }
    if (!IsAccepted(response)) {
        Tips::Single(response.Error, "OK", nullptr, false);
        return;
    }
    // The order matters: the cache is credited first, then the message goes out, because the inbox
    // panel answers it by redrawing the row from the cache's record.
    std::vector<RewardData> credited = DataCache::Instance().GetEmailReward(EData.id);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EmailReward, EData.id);
    EData.have_read = true;
    // This window holds its own copy of the mail, so it is updated by hand; ShowButtons then swaps
    // the collect button for the delete button.
    EData.have_attachment = false;
    ShowButtons();
    if (engine::GameObject* cards = rewardRoot_.Get())
        for (size_t i = 0; i < cards->ChildCount(); ++i) cards->Child(i)->SetActive(false);
    // Started last, with the rewards the cache reports as credited and not those listed in
    // `EData`.
    chain_.Start(std::move(credited));
}

// Each finished reward animation arrives here and is passed on to the chain, which keeps track of
// the step.
void SingleEmailWindow::RewardAnim(const funmsg::Payload&) { chain_.OnRewardAnimOver(); }

// ---- Deleting.

void SingleEmailWindow::OnClickDelete() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    ShowWaiting();
    net->DeleteEmail(EData.id, NetCallback::Bind(this, &SingleEmailWindow::OnDeleteEmail));
}

void SingleEmailWindow::OnDeleteEmail(const NetResponse& response) {
    CloseWaiting();
    // A failed connection can be tried again with the same mail id, whereas a refusal below just
    // shows the server's answer and keeps the mail.
    if (response.IsError) {
        Tips::Double(Tips::Term("Network error: Failed to delete"), "Retry", "Cancel",
                          [self = engine::Handle<SingleEmailWindow>(this)] {
                              if (SingleEmailWindow* w = self.Get()) w->OnClickDelete();
                          },
                          nullptr, false);
        return;
    }
    if (!IsAccepted(response)) {
        engine::Log::Warning("Mail: the server refused to delete mail " + EData.id + "; it stays");
        Tips::Single(response.Error, "OK", nullptr, false);
        return;
    }
    // `EData.id` is used before the close, since closing destroys this window along with its copy
    // of the mail.
    DataCache::Instance().DeleteEmail(EData.id);
    OnClickClose();
}

}  // namespace game
