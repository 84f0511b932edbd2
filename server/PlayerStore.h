#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/Sqlite.h"

namespace server {

// A database file the server will not use: another program's, damaged, or written by a newer server. The
// message says which and what to do; the file is left exactly as it was.
class StoreRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One player's row. Balances are whole coins and cash; times are Unix seconds.
struct Player {
    int64_t id = 0;
    std::string userId;
    std::string deviceId;
    std::string connectionId;
    // The game sends the requests that its login reply starts before it takes the new connection id, so
    // they carry the one before it (none after a first login) for a moment; see GameService.
    std::string previousConnectionId;
    int64_t loginAt = 0;
    std::string name;
    std::string nickName;
    std::string sex;
    std::string country;
    std::string language;
    std::string userTag;
    std::string facebookId;
    int64_t coin = 0;
    int64_t cash = 0;
    int64_t spentCoin = 0;
    int64_t spentCash = 0;
    int headId = 1;
    int frameId = 1;
    int countryChanges = 0;  // changes made so far
    int newestLevel = 1;
    int wins = 0;
    int losses = 0;
    int masterWins = 0;  // wins toward the next master box
    int tenPoints = 0;
    int themedBought = 0;
    int logins = 0;
    bool payUser = false;
    int64_t createdAt = 0;
    bool operator==(const Player&) const = default;
};

// One owned equipment category at its current level.
struct OwnedItem {
    int category = 0;
    int levelId = 0;  // category followed by two level digits
    int exp = 0;      // cards collected toward the next level
    bool equipped = false;
};

struct LevelStars {
    int level = 0;
    int star = 0;
    bool operator==(const LevelStars&) const = default;
};

// A moment and a count kept per player under a name: cool-downs ("freeBox", "wheelVideo"), daily counters
// ("videos" with the day they count).
struct Timer {
    int64_t readyAt = 0;
    int64_t count = 0;
    int64_t day = 0;
};

struct Mail {
    int64_t id = 0;
    std::string sender;
    std::string title;
    std::string content;
    std::string rewards;  // JSON array of reward entries
    int64_t sentAt = 0;
    int64_t expiresAt = 0;
    bool read = false;
    bool claimed = false;
};

// A won box: in a slot (position 1 to 4) or waiting outside the slots (position 0) to be opened at once.
struct Box {
    int64_t id = 0;
    int position = 0;
    int quality = 0;
    int arena = 0;
    int unlockSeconds = 0;
    std::optional<int64_t> startedAt;  // unlocking since
};

// The server's players in one SQLite database: the schema, its version check and the typed reads and
// writes of every table. Values always go in as bound parameters. Not thread-safe: one connection, used by
// one request at a time, each in a transaction of its own (Database()); Join gives another thread its own.
// One player's match against a shared challenge, as uploaded.
struct ChallengeResult {
    int64_t player = 0;
    int result = 0;  // 1 win, 2 draw, 0 loss
    std::string score;
    std::string record;
};

// One entry of a player's challenge history: his outcome with the shared record it answered.
struct ChallengeHistoryEntry {
    int result = 0;  // 1 win, 2 draw, 0 loss
    std::string score;
    std::string record;  // the player's uploaded outcome
    std::string shared;  // the challenge's shared match record
    int64_t at = 0;
};

class PlayerStore {
public:
    static constexpr int kSchemaVersion = 4;
    static constexpr int kApplicationId = 0x41524353;  // marks the file as this server's

    // Opens or creates the store. A new or empty file gets the schema; a file of this schema version is
    // used as it is. Anything else throws StoreRefused before a byte of the file is written.
    static std::unique_ptr<PlayerStore> Open(const std::string& path);
    // Another connection to the file a store was opened on (Open checked and prepared it), for a request
    // thread of its own: WAL lets its reads run beside the other connections'. Throws SqliteError.
    static std::unique_ptr<PlayerStore> Join(const std::string& path);

    SqliteDatabase& Database() { return *db_; }

    // Players.
    std::optional<Player> FindByDevice(const std::string& deviceId);
    std::optional<Player> FindByUserId(const std::string& userId);
    // The player the social account is bound to (the first one bound, should two share it).
    std::optional<Player> FindByFacebook(const std::string& facebookId);
    // Inserts the player and fills `id` and `userId` (a public id made from the row id).
    void Create(Player& player);
    // Writes the player's record; given the record as stored, only the columns that differ from it.
    void Save(const Player& player, const std::optional<Player>& stored = std::nullopt);
    int64_t PlayerCount();

    // Equipment.
    std::vector<OwnedItem> Items(int64_t player);
    std::optional<OwnedItem> Item(int64_t player, int category);
    void PutItem(int64_t player, const OwnedItem& item);

    // Level progress, in the order the levels were first reached.
    std::vector<LevelStars> Levels(int64_t player);
    void SetLevel(int64_t player, const LevelStars& level);

    // Verification codes: issued to one player, spent once.
    void IssueCode(int64_t player, const std::string& code, int64_t now);
    // True when the code is the player's and unspent; it is spent then.
    bool SpendCode(int64_t player, const std::string& code, int64_t now);
    void DropCodesBefore(int64_t moment);

    Timer GetTimer(int64_t player, const std::string& name);
    void SetTimer(int64_t player, const std::string& name, const Timer& timer);

    // Once-only grants: true the first time (kind, key) is claimed by the player.
    bool Claim(int64_t player, const std::string& kind, const std::string& key, int64_t now);
    bool Claimed(int64_t player, const std::string& kind, const std::string& key);

    // Mail.
    void AddMail(int64_t player, const Mail& mail);
    std::vector<Mail> Mails(int64_t player);
    int64_t UnreadMailCount(int64_t player);
    void SaveMail(int64_t player, const Mail& mail);
    void DeleteMail(int64_t player, int64_t id);

    // Won boxes.
    std::vector<Box> Boxes(int64_t player);
    int64_t AddBox(int64_t player, const Box& box);
    void SaveBox(int64_t player, const Box& box);
    void DeleteBox(int64_t player, int64_t id);

    // Store orders: false when the order id was accepted before.
    bool AddOrder(const std::string& orderId, int64_t player, const std::string& product, int64_t cash,
                  int64_t now);

    // Uploads a real server would keep (logs, feedback, order journals, shares).
    void AddJournal(std::optional<int64_t> player, const std::string& path, const std::string& body,
                    int64_t now);

    // Shared matches, by the id handed out for them.
    std::string AddChallenge(int64_t player, const std::string& record, int64_t now);
    std::optional<std::string> Challenge(const std::string& id);
    // The row of the challenge handed out as `id`, if there is one.
    std::optional<int64_t> ChallengeRow(const std::string& id);
    // The outcome of a player's match against a challenge: 1 win, 2 draw, 0 loss, the set points and the
    // uploaded result record.
    void AddChallengeResult(int64_t challenge, int64_t player, int result, const std::string& score,
                            const std::string& record, int64_t now);
    std::vector<ChallengeResult> ChallengeResults(int64_t challenge);
    // The challenges `player` has played, the newest first.
    std::vector<ChallengeHistoryEntry> ChallengeHistory(int64_t player);

private:
    explicit PlayerStore(std::unique_ptr<SqliteDatabase> db) : db_(std::move(db)) {}
    void CheckAndPrepare();

    std::unique_ptr<SqliteDatabase> db_;
};

}  // namespace server
