/*
 * Keeps the server's latest answers in one process-wide object and derives small local results
 * from them: reward credits, ladder unlocks, red-dot counts and arena-unlock queues. Coins, cash
 * and the mystery shop's seen marks live in UserData, so claiming and dot counting work on that
 * object as well as on the fields here. A mail claim clears the attachment flag before crediting,
 * which makes a second claim yield nothing. Unlock checks need the old arena list still cached, so
 * they run before the new one is stored.
 */
#include "src/data/cache/DataCache.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// Sits outside the DataCache object, so assigning a fresh DataCache does not empty it; the reset
// callback has to clear it separately.
DataCache::ItemCredit& ItemCreditSlot() {
    static DataCache::ItemCredit credit;
    return credit;
}

void AddOnce(std::vector<int>& list, int id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

EmailCellData* FindMail(std::vector<EmailCellData>& mails, const std::string& id) {
    auto it = std::find_if(mails.begin(), mails.end(), [&](const EmailCellData& m) { return m.id == id; });
    return it == mails.end() ? nullptr : &*it;
}

}  // namespace

// The initializer runs once, so the reset callback is registered once. A reset assigns a new value
// over the same heap object: references from Instance() stay valid, while pointers into its lists
// or optionals do not.
DataCache& DataCache::Instance() {
    static DataCache* instance = [] {
        auto* cache = new DataCache();
        GameSingletons::OnReset([cache] {
            *cache = DataCache();
            ItemCreditSlot() = nullptr;
        });
        return cache;
    }();
    return *instance;
}

void DataCache::SetItemCredit(ItemCredit credit) {
    Instance();  // registers the reset that also drops the credit
    ItemCreditSlot() = std::move(credit);
}

bool DataCache::ShouldPopRewardSingle() const { return singleInfo && singleInfo->status; }

bool DataCache::ShouldPopRewardPvp() const { return pvpInfo && pvpInfo->status; }

// Relies on tiers in ascending order of their last bound, since the first match wins. With last
// bounds 100 and 500, a balance of 100 gives the first tier, 101 the second, and 9000 passes both
// and falls through to the last.
AdCoinConfig DataCache::GetMyConfig() const {
    if (!AdCoinData || AdCoinData->config.empty()) {
        engine::Log::Error(
            "DataCache.GetMyConfig: no video-coin tiers received yet; answering an empty tier");
        return AdCoinConfig{};
    }
    const int64_t coins = UserData::GetInstance().GetCoin();
    for (size_t i = 0; i < AdCoinData->config.size(); ++i) {
        const AdCoinConfig& tier = AdCoinData->config[i];
        if (tier.range.empty()) {
            engine::Log::Warning("DataCache.GetMyConfig: video-coin tier " + std::to_string(i) +
                                 " has no range; skipped");
            continue;
        }
        if (static_cast<int64_t>(tier.range.back()) >= coins) return tier;
    }
    return AdCoinData->config.back();
}

void DataCache::CalLadderRule(int current, const std::vector<LadderRule>& rule) {
    // The explicit optional selects the other overload; passing the bare vector would call this
    // one again without end.
    CalLadderRule(current, std::optional<std::vector<LadderRule>>(rule));
}

void DataCache::CalLadderRule(int current, const std::optional<std::vector<LadderRule>>& rule) {
    ladder_level = current;
    rules = rule;
    // The fixed unlocks are rebuilt before any early return, so every path out leaves at least
    // frame 0 and the fixed heads, and nothing from an earlier level survives.
    unlockFrames = {0};
    unlockHeads.clear();
    for (int head = 0; head < kFixedHeads; ++head) unlockHeads.push_back(head);
    if (ladder_level == -1) {
        currentRule.reset();
        return;
    }
    if (!rules) return;
    if (ladder_level < 0 || static_cast<size_t>(ladder_level) >= rules->size()) {
        engine::Log::Error("DataCache: ladder level " + std::to_string(ladder_level) + " has no rule among " +
                           std::to_string(rules->size()) + "; no ladder heads or frames unlocked");
        currentRule.reset();
        return;
    }
    currentRule = (*rules)[ladder_level];
    // Unlocks add up from level 0. At level 2 with head ids 16, 16, 17 the heads become 0 to 15,
    // then 16 and 17, the repeated id being added once.
    for (int i = 0; i <= ladder_level; ++i) {
        AddOnce(unlockHeads, (*rules)[i].head_id);
        AddOnce(unlockFrames, (*rules)[i].frame_id);
    }
}

// Passes a copy of the stored rules, so the callee's assignment to the member does not read from
// itself. If no rules have arrived, level 0 is still recorded and the current rule stays as it
// was.
void DataCache::UnlockLadder() {
    UnlockJustNow = true;
    CalLadderRule(0, std::optional<std::vector<LadderRule>>(rules));
}

bool DataCache::IsInNewBox(int pos) const {
    return std::any_of(newBoxes.begin(), newBoxes.end(),
                       [pos](const RewardBox& b) { return b.box_position == pos; });
}

bool DataCache::HaveInbox(const char* operation) const {
    if (inboxData) return true;
    engine::Log::Error(std::string("DataCache.") + operation + ": no inbox received yet; nothing done");
    return false;
}

void DataCache::DeleteEmail(const std::string& id) { DeleteEmails({id}); }

// Works on a copy of the list, so a listener that changes the inbox cannot invalidate the iterator
// used for the erase. While the listeners run, the cached inbox still holds the mails being
// deleted. An id not found is skipped without a message, so an id given twice sends only one.
void DataCache::DeleteEmails(const std::vector<std::string>& ids) {
    if (!HaveInbox("DeleteEmails")) return;
    std::vector<EmailCellData> mails = inboxData->list;
    for (const std::string& id : ids) {
        auto it =
            std::find_if(mails.begin(), mails.end(), [&](const EmailCellData& m) { return m.id == id; });
        if (it == mails.end()) continue;
        readEmails.erase(std::remove(readEmails.begin(), readEmails.end(), id), readEmails.end());
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_EmailDelete, id);
        mails.erase(it);
    }
    // A listener may have replaced the inbox meanwhile; the copy wins, as the inbox panel expects.
    if (inboxData) inboxData->list = std::move(mails);
}

std::vector<std::string> DataCache::GenarateDeletAbleEmail() const {
    std::vector<std::string> ids;
    if (!HaveInbox("GenarateDeletAbleEmail")) return ids;
    for (const EmailCellData& mail : inboxData->list) {
        if (!mail.have_attachment) ids.push_back(mail.id);
    }
    return ids;
}

int DataCache::GenarateUnreadEmailNumber() const {
    if (!inboxData) return 0;
    return static_cast<int>(std::count_if(inboxData->list.begin(), inboxData->list.end(),
                                          [](const EmailCellData& m) { return !m.have_read; }));
}

std::vector<std::string> DataCache::GenarateAllRewardEmail() const {
    std::vector<std::string> ids;
    if (!HaveInbox("GenarateAllRewardEmail")) return ids;
    for (const EmailCellData& mail : inboxData->list) {
        if (mail.have_attachment) ids.push_back(mail.id);
    }
    return ids;
}

// Mails worth 800 x50, 7 x1 and 800 x30 come back as 800 x80, then 7 x1. Both flags are changed
// inside the cached mails, so calling it again on the same inbox returns an empty list and credits
// nothing.
std::vector<RewardData> DataCache::GetAllReward() {
    std::vector<RewardData> merged;
    if (!HaveInbox("GetAllReward")) return merged;
    for (EmailCellData& mail : inboxData->list) {
        if (!mail.have_attachment) continue;
        mail.have_read = true;
        mail.have_attachment = false;
        for (const RewardData& reward : mail.rewards) {
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const RewardData& r) { return r.item_id == reward.item_id; });
            if (it == merged.end()) {
                merged.push_back(reward);
            } else {
                it->count += reward.count;
            }
        }
    }
    Credit(merged, true);
    return merged;
}

void DataCache::GetAllReward(const std::vector<RewardData>& list) { Credit(list, true); }

void DataCache::ReadEmail(const std::string& id) {
    if (!HaveInbox("ReadEmail")) return;
    EmailCellData* mail = FindMail(inboxData->list, id);
    if (!mail) return;
    mail->have_read = true;
    if (std::find(readEmails.begin(), readEmails.end(), id) == readEmails.end()) readEmails.push_back(id);
}

std::vector<RewardData> DataCache::GetEmailReward(const std::string& id) {
    std::vector<RewardData> taken;
    if (!HaveInbox("GetEmailReward")) return taken;
    EmailCellData* mail = FindMail(inboxData->list, id);
    if (!mail) return taken;
    mail->have_read = true;
    if (mail->have_attachment) {
        mail->have_attachment = false;
        taken = mail->rewards;
    }
    Credit(taken, false);
    return taken;
}

void DataCache::Credit(const std::vector<RewardData>& rewards, bool UIChangeNow) const {
    UserData& user = UserData::GetInstance();
    for (const RewardData& reward : rewards) {
        if (reward.item_id == kCoinItem) {
            user.SetCoin(user.GetCoin() + reward.count, UIChangeNow);
        } else if (reward.item_id == kCashItem) {
            user.SetCash(user.GetCash() + reward.count, UIChangeNow);
        } else if (const ItemCredit& credit = ItemCreditSlot()) {
            credit(reward.item_id, reward.count, true);
        } else {
            engine::Log::Error("DataCache: no equipment credit is installed; reward item " +
                               std::to_string(reward.item_id) + " x" + std::to_string(reward.count) +
                               " not added here (the next login's owned items carry it)");
        }
    }
}

void DataCache::CheckEntryOpenAni(const EntryCondom& data) {
    CheckOpenAni(entryData, data, openAniList, "CheckEntryOpenAni-------------------------");
}

void DataCache::CheckHuntingOpenAni(const EntryCondom& data) {
    CheckOpenAni(huntingEntryData, data, huntingOpenAniList, "CheckHuntingOpenAni-------------------------");
}

// Compares by index over the shorter of the two lists. Cached open, locked, locked against new
// open, open, locked queues index 1. The queue is only appended to: repeating the call before the
// new list is stored queues the same index again. An arena beyond the cached list has no earlier
// state and is not queued.
void DataCache::CheckOpenAni(const std::optional<EntryCondom>& cached, const EntryCondom& data,
                             std::vector<int>& queue, const char* prefix) {
    if (!cached) return;
    const size_t count = cached->data.size();
    if (data.data.size() < count) {
        engine::Log::Warning(std::string(prefix) + " new arena list has " + std::to_string(data.data.size()) +
                             " arenas, the cached one " + std::to_string(count) +
                             "; arenas past the new list are not compared");
    }
    for (size_t i = 0; i < count && i < data.data.size(); ++i) {
        if (data.data[i]->is_unlock && !cached->data[i]->is_unlock) {
            engine::Log::Info(std::string(prefix) + std::to_string(i));
            queue.push_back(static_cast<int>(i));
        }
    }
}

void DataCache::SetVideoState() {
    if (!entryData) return;
    // The records are shared, so a cell already holding one of these arenas sees the flag change
    // too.
    for (const auto& arena : entryData->data) arena->isVideoOpen = arena->ad_cd != EntryData::kNoVideoOffer;
}

// Counters are recounted from zero, so repeated calls do not add up. Boxes and bonus rows add one
// dot each, while cards give at most one, and any bought card suppresses it.
void DataCache::CheckDot() {
    boxDot = 0;
    cardDot = 0;
    rewardDot = 0;
    if (!mysteryInfo) {
        engine::Log::Error("DataCache.CheckDot: no mystery-shop record received yet; no dots");
        return;
    }
    for (const MysteryBoxItem& box : mysteryInfo->boxesList.items) {
        if (box.boxType == 1 && (box.coolDown == 0 || box.coolDown == -1)) ++boxDot;
    }
    const MysteryDot& seen = UserData::GetInstance().mysteryDot;
    const auto& cards = mysteryInfo->cardsList.items;
    const bool anyBought =
        std::any_of(cards.begin(), cards.end(), [](const MysteryCardItem& c) { return c.isBuy; });
    if (!anyBought && !seen.isCardRefresh) cardDot = 1;
    for (const MysteryRewardItem& bonusItem : mysteryInfo->bonusList.items) {
        const bool claimed =
            std::find(seen.rewardIds.begin(), seen.rewardIds.end(), bonusItem.id) != seen.rewardIds.end();
        if (bonusItem.status == 1 && !claimed) ++rewardDot;
    }
}

// Updates the seen record first, because CheckDot reads it when counting. With rows 4 and 6 at
// status 1 and row 5 at another status, the bonus tab stores ids 4 and 6, which brings rewardDot
// to 0. The new ids replace the earlier ones instead of joining them.
void DataCache::ChangeDot(int tab) {
    if (tab != 2 && tab != 3) return;
    MysteryDot& seen = UserData::GetInstance().mysteryDot;
    if (tab == 2) {
        seen.isCardRefresh = true;
    } else if (mysteryInfo && !mysteryInfo->bonusList.isBuy) {
        std::vector<int> claimable;
        for (const MysteryRewardItem& row : mysteryInfo->bonusList.items)
            if (row.status == 1) claimable.push_back(row.id);
        if (!claimable.empty()) seen.rewardIds = std::move(claimable);
    }
    CheckDot();
    UserData::GetInstance().WriteMyseteryDotRecord();
}

// The result -1 stands both for an absent list and for an unknown id; if an id occurs twice, the
// first position wins.
int DataCache::GetAsymmetricMatchInfoIndex(int id) const {
    if (!asymmetricMatchInfo) return -1;
    for (size_t i = 0; i < asymmetricMatchInfo->size(); ++i) {
        if ((*asymmetricMatchInfo)[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

std::optional<AsymmetricMatchInfo> DataCache::GetAsymmetricMatchInfoById(int id) const {
    const int index = GetAsymmetricMatchInfoIndex(id);
    if (index < 0) return std::nullopt;
    return (*asymmetricMatchInfo)[index];
}

std::optional<AsymmetricBoxInfo> DataCache::GetAsymmetricBoxInfoById(int id) const {
    if (!asymmetricBoxInfos) return std::nullopt;
    for (const AsymmetricBoxInfo& box : *asymmetricBoxInfos) {
        if (box.id == id) return box;
    }
    return std::nullopt;
}

void DataCache::ClearAtLogout() {
    dailyData.reset();
    day_active = false;
    randomData.reset();
    normalAnnoucementPoped = false;
    announcementData.reset();
    inboxData.reset();
}

// Once entryData is gone, the next CheckEntryOpenAni has nothing to compare with and queues no
// unlocks. The hunting list is not cleared here, so its check still has the old list to compare
// against.
void DataCache::ClearAtReloginOrDisconnect() {
    ClearAtLogout();
    halloweenBoxList.reset();
    newBoxes.clear();
    rankCheckOutData.reset();
    rankLevelData.reset();
    entryData.reset();
}

void DataCache::ClearAtLogin() { dailyData.reset(); }

}  // namespace game
