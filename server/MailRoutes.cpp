// The player's mailbox: the list, reading, deleting and collecting attachments.
#include <algorithm>
#include <ctime>

#include "server/Rewards.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

// The day in UTC, whatever the server's time zone: 86400 gives "1970-01-02". The text takes 11
// bytes with its terminator.
std::string Date(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

// Text that does not parse, or is no array, counts as no rewards, so callers can rely on getting
// an array.
json Rewards(const Mail& mail) {
    json rewards = json::parse(mail.rewards, nullptr, false);
    return rewards.is_array() ? rewards : json::array();
}

// A claimed mail keeps its rewards text; the flag alone marks them as collected.
bool HasAttachment(const Mail& mail) { return !mail.claimed && !Rewards(mail).empty(); }

// The player's live mails (expired ones are dropped as they are listed).
std::vector<Mail> LiveMails(GameCall& call) {
    // An expiry of 0 means the mail never expires, and one that expires exactly now is still live.
    // Dropping a mail is a write, so even a plain listing may need the write pass.
    std::vector<Mail> live;
    for (const Mail& mail : call.Store().Mails(call.Me().id)) {
        if (mail.expiresAt > 0 && mail.expiresAt < call.Now()) {
            call.Store().DeleteMail(call.Me().id, mail.id);
        } else {
            live.push_back(mail);
        }
    }
    return live;
}

json MailList(GameCall& call) {
    json list = json::array();
    for (const Mail& mail : LiveMails(call)) {
        // The expiry goes out as days left, rounded up: one second or 86400 seconds left both give
        // 1, and 86401 gives 2.
        list.push_back({{"id", std::to_string(mail.id)},
                        {"title", mail.title},
                        {"have_read", mail.read},
                        {"have_attachment", HasAttachment(mail)},
                        {"have_link", false},
                        {"link_type", 0},
                        {"link_show", ""},
                        {"link_url", ""},
                        {"send_date", Date(mail.sentAt)},
                        {"expiry_date", (mail.expiresAt - call.Now() + 86399) / 86400},
                        {"sender", mail.sender},
                        {"content", mail.content},
                        {"rewards", Rewards(mail)}});
    }
    return {{"list", list}};
}

// The player's mails among `ids`; ids that name no mail of the player are passed over.
std::vector<Mail> Listed(GameCall& call, const char* key) {
    const std::vector<int64_t> ids = call.IdList(key);
    std::vector<Mail> listed;
    // Goes through the mailbox, not the ids, so an id sent twice still yields its mail once and
    // the order is the mailbox's.
    for (const Mail& mail : LiveMails(call))
        if (std::find(ids.begin(), ids.end(), mail.id) != ids.end()) listed.push_back(mail);
    return listed;
}

json ReadMail(GameCall& call) {
    // Each mail is a copy, so the change counts only once SaveMail has stored it.
    for (Mail mail : Listed(call, "read_list")) {
        mail.read = true;
        call.Store().SaveMail(call.Me().id, mail);
    }
    return nullptr;
}

// Mails whose attachment is still waiting are kept: deleting them would lose the rewards.
json DeleteMail(GameCall& call) {
    for (const Mail& mail : Listed(call, "delete_list"))
        if (!HasAttachment(mail)) call.Store().DeleteMail(call.Me().id, mail.id);
    return nullptr;
}

// Grants the rewards of each mail still waiting and passes over the rest, so a list with nothing
// to collect is answered with an empty total, not refused.
json Collect(GameCall& call, const std::vector<Mail>& mails) {
    Reward total;
    for (Mail mail : mails) {
        if (!HasAttachment(mail)) continue;
        const Reward reward = RewardOf(Rewards(mail));
        Grant(call, reward);
        total.coin += reward.coin;
        total.cash += reward.cash;
        // Cards are appended mail by mail, without merging equal ones at this point.
        total.cards.insert(total.cards.end(), reward.cards.begin(), reward.cards.end());
        // Saved in the same transaction as the grant: either both last or neither does, so a
        // reward is not paid twice or lost.
        mail.claimed = true;
        mail.read = true;
        call.Store().SaveMail(call.Me().id, mail);
    }
    // Read after the loop, so the balances include what was just granted.
    json data = call.Balances();
    data["rewards"] = Entries(total);
    return data;
}

json CollectMail(GameCall& call) { return Collect(call, Listed(call, "receive_list")); }

// The older inbox: the mails with an attachment, one reward each shown.
json InboxInfo(GameCall& call) {
    json list = json::array();
    for (const Mail& mail : LiveMails(call)) {
        if (!HasAttachment(mail)) continue;
        // HasAttachment has ruled out an empty array, so element 0 exists. Only this first reward
        // is shown, while collecting grants them all.
        list.push_back(
            {{"id", std::to_string(mail.id)}, {"title", mail.title}, {"reward", Rewards(mail)[0]}});
    }
    return {{"list", list}};
}

// Unlike CollectMail, this refuses when the mail is gone, expired or already collected.
json InboxReward(GameCall& call) {
    const int64_t id = call.Int("id", 0, INT64_MAX);
    std::vector<Mail> one;
    for (const Mail& mail : LiveMails(call))
        if (mail.id == id) one.push_back(mail);
    // The emptiness test must come first, since one[0] does not exist in an empty list.
    if (one.empty() || !HasAttachment(one[0])) call.Refuse(result::kCannotClaim, "no attachment to collect");
    return Collect(call, one);
}

}  // namespace

// Both mailbox interfaces work on the same mails and the same claimed flag, so a reward collected
// through one is gone from the other.
std::vector<Route> MailRoutes() {
    return {
        {"email/info", Access::Player, &MailList},
        {"email/read", Access::Player, &ReadMail},
        {"email/delete", Access::Player, &DeleteMail},
        {"email/receive", Access::Player, &CollectMail},
        {"reward/inbox/info", Access::Player, &InboxInfo},
        {"reward/inbox/receive", Access::Player, &InboxReward},
    };
}

}  // namespace server
