/*
 * Keeps the inbox rows in step with the cached mail list and runs the two bulk actions. Showing
 * the panel clears the rows and asks for the list; the answer comes as a message that carries
 * success or failure, and the rows are then built from the cache. Later messages remove or redraw
 * single rows. Both bulk actions hold their mail ids in a member, send them as one joined request
 * and touch the cache after an accepted reply.
 */
#include "src/rewards/mail/GiftWindow.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "src/data/cache/DataCache.h"
#include "src/net/HttpNetWork.h"
#include "src/net/ReplyCode.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/rewards/mail/InboxCell.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

constexpr const char* kDeleteQuestion =
    "After this mail is deleted, it can't be recovered. Are you sure you want to delete it?";

// The cache's record of a mail; null when the inbox no longer holds it.
const EmailCellData* CachedMail(const std::string& id) {
    // The result points into the cache's own list, so callers use it at once and do not keep it
    // across a change of the inbox.
    const std::optional<EmailListData>& inbox = DataCache::Instance().inboxData;
    if (!inbox) return nullptr;
    auto mail = std::find_if(inbox->list.begin(), inbox->list.end(), [&id](const EmailCellData& m) { return m.id == id; });
    return mail == inbox->list.end() ? nullptr : &*mail;
}

}  // namespace

void GiftWindow::Awake() {
    BindPartButton(*GetGameObject(), "btnDeleteAll", [this] { OnClickDeleteAll(); });
    BindPartButton(*GetGameObject(), "btnGetAll", [this] { OnClickGetAll(); });
    Listen(true);
}

void GiftWindow::OnDestroy() { Listen(false); }

void GiftWindow::Listen(bool on) {
    // Makes a repeated call with the same value do nothing, so each handler is registered once and
    // removed once.
    if (listening_ == on) return;
    listening_ = on;
    static constexpr std::pair<const char*, void (GiftWindow::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_RequestInboxInfoComplete, &GiftWindow::OnGetInboxInfo},
        {MessageDefine::Msg_EmailDelete, &GiftWindow::OnDeleteEmail},
        {MessageDefine::Msg_EmailReward, &GiftWindow::OnGetRewqardEmail},
    };
    UnsafeMsgCenter::Instance().Listen(on, this, table);
}

// Each showing starts from scratch, which also covers an answer that OnGetInboxInfo dropped while
// the panel was hidden.
void GiftWindow::OnEnable() { RequstList(); }
void GiftWindow::OnDisable() { Send(MessageDefine::Msg_UploadReadEmail); }

void GiftWindow::SetShown(const char* part, bool on) {
    if (engine::GameObject* object = TemplateChild(*GetGameObject(), part)) object->SetActive(on);
}

void GiftWindow::RequstList() {
    SetShown("waiting", true);
    SetShown("empty", false);
    // Old rows go before the request, so the busy mark does not stand over a stale list while the
    // answer is awaited.
    DestroyRows();
    RequstInboxList();
}

void GiftWindow::RequstInboxList() {
    if (HttpNetWork::isLogin) Send(MessageDefine::Msg_RequestInboxInfo);
}

void GiftWindow::OnGetInboxInfo(const funmsg::Payload& data) {
    const bool* ok = PayloadAs<bool>(data);
    // An answer that arrives while the panel is hidden is dropped, failed ones included, so no
    // retry is started for a panel nobody sees.
    if (!GetGameObject()->ActiveInHierarchy()) return;
    if (!ok || !*ok) {
        // A payload that is not a bool counts as a failure too. The retry repeats the request
        // alone, since the busy mark is still up and the rows are already gone.
        Invoke("RequstInboxList", kRetrySeconds, [this] { RequstInboxList(); });
        return;
    }
    SetShown("waiting", false);
    SetShown("btnGetAll", true);
    SetShown("btnDeleteAll", true);
    CreateCells();
}

void GiftWindow::DestroyRows() {
    for (const auto& cell : cells_)
        if (InboxCell* row = cell.Get()) row->DeleteEmail();
    cells_.clear();
}

void GiftWindow::CreateCells() {
    // Clearing first makes a second answer replace the rows instead of doubling them.
    DestroyRows();
    const std::optional<EmailListData>& inbox = DataCache::Instance().inboxData;
    engine::GameObject* root = TemplateChild(*GetGameObject(), "root");
    // A missing inbox and an empty one look the same to the player: the "empty" mark and no rows.
    const bool none = !inbox || inbox->list.empty();
    SetShown("empty", none);
    if (!root || none) return;
    for (const EmailCellData& mail : inbox->list) {
        engine::GameObject* made = ResourcesManager::InstantiateSync(kRowTemplate, root, "GiftWindow");
        auto* row = made ? made->GetComponent<InboxCell>() : nullptr;
        if (!row) {
            engine::Log::Error("GiftWindow: " + std::string(kRowTemplate) + " makes no InboxCell; no rows drawn");
            // Every row comes from the same template, so the loop stops here instead of logging
            // the same error for each remaining mail.
            return;
        }
        // Init draws from `data`, so the copy has to be in place first, and the row is switched on
        // once it is filled.
        row->data = mail;
        row->Init();
        made->SetActive(true);
        cells_.emplace_back(row);
    }
}

void GiftWindow::OnDeleteEmail(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    if (!id) return;
    auto it = std::find_if(cells_.begin(), cells_.end(), [id](const engine::Handle<InboxCell>& c) {
        // A handle is empty once its row has been destroyed elsewhere, hence the check before
        // reading the id.
        return c.Get() && c.Get()->data.id == *id;
    });
    if (it == cells_.end()) return;
    // The handle is still needed to reach the row, so the row is destroyed before its entry is
    // erased.
    it->Get()->DeleteEmail();
    cells_.erase(it);
}

void GiftWindow::OnGetRewqardEmail(const funmsg::Payload& data) {
    const std::string* id = PayloadAs<std::string>(data);
    // The mail window credits the cache before it sends this message, so the record found here
    // already shows the attachment as collected. A mail no longer cached leaves the rows and the
    // dot as they are.
    const EmailCellData* mail = id ? CachedMail(*id) : nullptr;
    if (!mail) return;
    for (const auto& cell : cells_)
        if (InboxCell* row = cell.Get(); row && row->data.id == *id) row->Refresh(*mail);
    Send(MessageDefine::Msg_UpdateInboxDot);
}

// ---- Delete all: only mails without attachment, and only once the server has deleted them.

void GiftWindow::OnClickDeleteAll() {
    // The ids are fixed at the tap and kept for the question, the request and any retry, so a mail
    // that arrives in between is not deleted along with them.
    deleteIds_ = DataCache::Instance().GenarateDeletAbleEmail();
    if (deleteIds_.empty()) {
        Tips::Single(Tips::Term("no_mail_delete"), "OK", nullptr, false);
        return;
    }
    // The dialog can outlive the panel, so the callback holds a handle and does nothing once the
    // panel is gone.
    Tips::Double(Tips::Term(kDeleteQuestion), "Cancel", "Continue", nullptr,
                      [self = engine::Handle<GiftWindow>(this)] {
                          if (GiftWindow* panel = self.Get()) panel->SureDeleteAll();
                      },
                      false);
}

void GiftWindow::SureDeleteAll() {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Checked before the busy overlay goes up; otherwise no reply would come to take it down.
    if (!net) return;
    ShowWaiting();
    const std::string list = JoinEmailIds(deleteIds_);
    engine::Log::Info("删除邮件请求： " + list);
    net->DeleteEmail(list, NetCallback::Bind(this, &GiftWindow::OnDeleteAllEmails));
}

void GiftWindow::OnDeleteAllEmails(const NetResponse& response) {
    CloseWaiting();
    if (response.IsError) {
        Tips::Double(Tips::Term("Network error: Failed to delete"), "Retry", "Cancel",
                          [self = engine::Handle<GiftWindow>(this)] {
                              // Goes straight back to the request with the same `deleteIds_`,
                              // without asking the question a second time.
                              if (GiftWindow* panel = self.Get()) panel->SureDeleteAll();
                          },
                          nullptr, false);
        return;
    }
    // The request got through but was turned down. The server's own text is shown and no retry is
    // offered, unlike the network error above.
    if (!IsAccepted(response)) {
        engine::Log::Warning("GiftWindow: the server refused to delete " + JoinEmailIds(deleteIds_) +
                             "; the mails stay");
        Tips::Single(response.Error, "OK", nullptr, false);
        return;
    }
    DataCache::Instance().DeleteEmails(deleteIds_);
    Send(MessageDefine::Msg_UpdateInboxDot);
}

// ---- Collect all.

void GiftWindow::OnClickGetAll() {
    // Worked out anew on each call. The network retry comes back here too, so a mail collected on
    // its own in the meantime can drop out of the second request.
    rewardIds_ = DataCache::Instance().GenarateAllRewardEmail();
    if (rewardIds_.empty()) {
        Tips::Single(Tips::Term("no_mail_reward"), "OK", nullptr, false);
        return;
    }
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!net) return;
    const std::string list = JoinEmailIds(rewardIds_);
    ShowWaiting();
    engine::Log::Info("领取所有邮件奖励请求： " + list);
    net->GetEmailReward(list, NetCallback::Bind(this, &GiftWindow::OnGetallRewards));
}

void GiftWindow::OnGetallRewards(const NetResponse& response) {
    CloseWaiting();
    if (response.IsError) {
        Tips::Double(Tips::Term("Network error: Failed to receive"), "Retry", "Cancel",
                          [self = engine::Handle<GiftWindow>(this)] {
                              if (GiftWindow* panel = self.Get()) panel->OnClickGetAll();
                          },
                          nullptr, false);
        return;
    }
    if (!IsAccepted(response)) {
        Tips::Single(response.Error, "OK", nullptr, false);
        return;
    }
    // Read from the cache once the server has accepted, then copied into the callback, so the
    // pop-up's list does not depend on this panel.
    rewards_ = DataCache::Instance().GetAllReward();
    if (UIManager* ui = UIManager::Instance()) {
        ui->Show(UIWindowName::GetReward, true, [list = rewards_](BaseWindow* window) {
            if (auto* pop = dynamic_cast<GetRewardWindow*>(window)) pop->rewardList = list;
        });
    }
    // Runs even when no pop-up could be shown, since the rewards are already collected. Rows whose
    // mail has left the cache are skipped.
    for (const auto& cell : cells_) {
        InboxCell* row = cell.Get();
        if (const EmailCellData* mail = row ? CachedMail(row->data.id) : nullptr) row->Refresh(*mail);
    }
    Send(MessageDefine::Msg_UpdateInboxDot);
}

// Takes down the busy mark alone; the window around the panel is closed by its own button.
void GiftWindow::OnClickClose() { SetShown("waiting", false); }

}  // namespace game
