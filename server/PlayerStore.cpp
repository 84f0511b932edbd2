/*
 * Keeps the players and all they own in one SQLite file, each method running one or two prepared
 * statements on the store's connection. Open checks that the file belongs to this server, then
 * creates or upgrades it, and must have done so before Join adds a further connection. Players are
 * read and written through one fixed column order that several helpers share. Once-only events
 * (codes, claims, orders) are decided by the database itself: a conditional write, then the number
 * of rows it changed.
 */
#include "server/PlayerStore.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"

namespace server {

namespace {

constexpr int64_t kFirstUserId = 100000;  // public ids are this plus the row id, so they never start with 0

// This is version 1 and has to stay as it is. A change made here would reach new files only, since
// an existing file never runs this text again; later changes go into kUpgrades, which both kinds
// of file run.
constexpr const char* kSchema = R"sql(
CREATE TABLE players (
    id INTEGER PRIMARY KEY,
    user_id TEXT NOT NULL UNIQUE,
    device_id TEXT NOT NULL UNIQUE,
    connection_id TEXT NOT NULL,
    previous_connection_id TEXT NOT NULL,
    login_at INTEGER NOT NULL,
    name TEXT NOT NULL,
    nick_name TEXT NOT NULL,
    sex TEXT NOT NULL,
    country TEXT NOT NULL,
    language TEXT NOT NULL,
    user_tag TEXT NOT NULL,
    facebook_id TEXT NOT NULL,
    coin INTEGER NOT NULL,
    cash INTEGER NOT NULL,
    spent_coin INTEGER NOT NULL,
    spent_cash INTEGER NOT NULL,
    head_id INTEGER NOT NULL,
    frame_id INTEGER NOT NULL,
    country_changes INTEGER NOT NULL,
    newest_level INTEGER NOT NULL,
    wins INTEGER NOT NULL,
    losses INTEGER NOT NULL,
    master_wins INTEGER NOT NULL,
    ten_points INTEGER NOT NULL,
    themed_bought INTEGER NOT NULL,
    logins INTEGER NOT NULL,
    pay_user INTEGER NOT NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE items (
    player INTEGER NOT NULL REFERENCES players(id),
    category INTEGER NOT NULL,
    level_id INTEGER NOT NULL,
    exp INTEGER NOT NULL,
    equipped INTEGER NOT NULL,
    PRIMARY KEY (player, category)
);
CREATE TABLE levels (
    player INTEGER NOT NULL REFERENCES players(id),
    level INTEGER NOT NULL,
    star INTEGER NOT NULL,
    reached INTEGER NOT NULL,
    PRIMARY KEY (player, level)
);
CREATE TABLE codes (
    code TEXT PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    issued_at INTEGER NOT NULL,
    spent_at INTEGER
);
CREATE TABLE timers (
    player INTEGER NOT NULL REFERENCES players(id),
    name TEXT NOT NULL,
    ready_at INTEGER NOT NULL,
    count INTEGER NOT NULL,
    day INTEGER NOT NULL,
    PRIMARY KEY (player, name)
);
CREATE TABLE claims (
    player INTEGER NOT NULL REFERENCES players(id),
    kind TEXT NOT NULL,
    key TEXT NOT NULL,
    claimed_at INTEGER NOT NULL,
    PRIMARY KEY (player, kind, key)
);
CREATE TABLE mail (
    id INTEGER PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    sender TEXT NOT NULL,
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    rewards TEXT NOT NULL,
    sent_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL,
    have_read INTEGER NOT NULL,
    claimed INTEGER NOT NULL
);
CREATE TABLE boxes (
    id INTEGER PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    position INTEGER NOT NULL,
    quality INTEGER NOT NULL,
    arena INTEGER NOT NULL,
    unlock_seconds INTEGER NOT NULL,
    started_at INTEGER
);
CREATE TABLE orders (
    order_id TEXT PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    product TEXT NOT NULL,
    cash INTEGER NOT NULL,
    accepted_at INTEGER NOT NULL
);
CREATE TABLE journal (
    id INTEGER PRIMARY KEY,
    player INTEGER,
    path TEXT NOT NULL,
    body TEXT NOT NULL,
    at INTEGER NOT NULL
);
CREATE TABLE challenges (
    id INTEGER PRIMARY KEY,
    player INTEGER NOT NULL REFERENCES players(id),
    record TEXT NOT NULL,
    at INTEGER NOT NULL
);
)sql";

// The steps from each schema version to the next, oldest first: step i makes version i + 2 of version i + 1.
// A new file runs them all after kSchema (version 1).
constexpr const char* kUpgrades[] = {
    R"sql(
CREATE TABLE challenge_results (
    id INTEGER PRIMARY KEY,
    challenge INTEGER NOT NULL REFERENCES challenges(id),
    player INTEGER NOT NULL REFERENCES players(id),
    result INTEGER NOT NULL,
    score TEXT NOT NULL,
    record TEXT NOT NULL,
    at INTEGER NOT NULL
);
)sql",
    // Every per-player read and the clean-ups search by index, so a request costs the same with 50 players
    // or 20,000.
    R"sql(
CREATE INDEX IF NOT EXISTS players_by_facebook ON players (facebook_id);
CREATE INDEX IF NOT EXISTS players_by_wins ON players (wins DESC, id);
CREATE INDEX IF NOT EXISTS players_by_country_wins ON players (country, wins DESC, id);
CREATE INDEX IF NOT EXISTS codes_by_issue ON codes (issued_at);
CREATE INDEX IF NOT EXISTS mail_by_player ON mail (player);
CREATE INDEX IF NOT EXISTS boxes_by_player ON boxes (player);
CREATE INDEX IF NOT EXISTS orders_by_player ON orders (player);
CREATE INDEX IF NOT EXISTS journal_by_player ON journal (player);
CREATE INDEX IF NOT EXISTS challenges_by_player ON challenges (player);
CREATE INDEX IF NOT EXISTS challenge_results_by_challenge ON challenge_results (challenge);
CREATE INDEX IF NOT EXISTS challenge_results_by_player ON challenge_results (player);
)sql",
    // Every login counts the unread mail: from the index alone.
    R"sql(
CREATE INDEX IF NOT EXISTS mail_by_player_read ON mail (player, have_read);
DROP INDEX IF EXISTS mail_by_player;
)sql",
};
// Three steps after version 1 make version 4. A step added without raising kSchemaVersion, or the
// reverse, stops the build.
static_assert(std::size(kUpgrades) + 1 == PlayerStore::kSchemaVersion);

// The order is a contract: ReadPlayer reads by position, ForEachColumn repeats the order, and
// Create's INSERT has one placeholder for each name after the id. A new column must be added in
// all of them at the same place. The id must stay first, because ColumnNames cuts off everything
// up to the first comma.
constexpr const char* kPlayerColumns =
    "id, user_id, device_id, connection_id, previous_connection_id, login_at, name, nick_name, sex, country, "
    "language, user_tag, facebook_id, "
    "coin, cash, spent_coin, spent_cash, head_id, frame_id, country_changes, newest_level, wins, losses, "
    "master_wins, ten_points, themed_bought, logins, pay_user, created_at";

// The numbers are positions in kPlayerColumns, from 0 (id) to 28 (created_at), so the statement
// must have selected exactly that list. A column put in the middle moves every number after it.
Player ReadPlayer(const SqliteStatement& s) {
    Player p;
    p.id = s.Int(0);
    p.userId = s.Text(1);
    p.deviceId = s.Text(2);
    p.connectionId = s.Text(3);
    p.previousConnectionId = s.Text(4);
    p.loginAt = s.Int(5);
    p.name = s.Text(6);
    p.nickName = s.Text(7);
    p.sex = s.Text(8);
    p.country = s.Text(9);
    p.language = s.Text(10);
    p.userTag = s.Text(11);
    p.facebookId = s.Text(12);
    p.coin = s.Int(13);
    p.cash = s.Int(14);
    p.spentCoin = s.Int(15);
    p.spentCash = s.Int(16);
    p.headId = static_cast<int>(s.Int(17));
    p.frameId = static_cast<int>(s.Int(18));
    p.countryChanges = static_cast<int>(s.Int(19));
    p.newestLevel = static_cast<int>(s.Int(20));
    p.wins = static_cast<int>(s.Int(21));
    p.losses = static_cast<int>(s.Int(22));
    p.masterWins = static_cast<int>(s.Int(23));
    p.tenPoints = static_cast<int>(s.Int(24));
    p.themedBought = static_cast<int>(s.Int(25));
    p.logins = static_cast<int>(s.Int(26));
    p.payUser = s.Int(27) != 0;
    p.createdAt = s.Int(28);
    return p;
}

// Calls `column(value)` for every column after the id, in kPlayerColumns order.
template <class Column>
void ForEachColumn(const Player& p, Column&& column) {
    // Create's bindings and Save's comparison both come from this list. A field missing here would
    // shift all later values against their column names.
    column(p.userId);
    column(p.deviceId);
    column(p.connectionId);
    column(p.previousConnectionId);
    column(p.loginAt);
    column(p.name);
    column(p.nickName);
    column(p.sex);
    column(p.country);
    column(p.language);
    column(p.userTag);
    column(p.facebookId);
    column(p.coin);
    column(p.cash);
    column(p.spentCoin);
    column(p.spentCash);
    column(p.headId);
    column(p.frameId);
    column(p.countryChanges);
    column(p.newestLevel);
    column(p.wins);
    column(p.losses);
    column(p.masterWins);
    column(p.tenPoints);
    column(p.themedBought);
    column(p.logins);
    column(p.payUser);
    column(p.createdAt);
}

using ColumnValue = std::variant<int64_t, std::string>;

// Integers and flags all become int64_t, so two players can be compared value by value with !=.
// Entry i belongs to entry i of ColumnNames: 0 is user_id, 12 is coin.
std::vector<ColumnValue> ColumnValues(const Player& p) {
    std::vector<ColumnValue> values;
    ForEachColumn(p, [&values](const auto& value) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
            values.emplace_back(value);
        else
            values.emplace_back(static_cast<int64_t>(value));
    });
    return values;
}

// The column names after the id, in kPlayerColumns order.
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    std::string_view all(kPlayerColumns);
    all.remove_prefix(all.find(',') + 1);
    while (!all.empty()) {
        const size_t end = all.find(',');
        std::string_view name = all.substr(0, end);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        names.emplace_back(name);
        // The last name has no comma after it. Without the npos case, end + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    }
    return names;
}

// Binds every column after the id, in kPlayerColumns order, from parameter `first` on.
void BindPlayer(SqliteStatement& s, const Player& p, int first) {
    int i = first;
    ForEachColumn(p, [&](const auto& value) { s.Bind(i++, value); });
}

// A column name cannot be a bound parameter, so it is joined into the SQL and must be a literal
// from the code, as it is in the three callers. The value searched for is bound.
std::optional<Player> FindPlayer(SqliteDatabase& db, const char* column, const std::string& value) {
    SqliteStatement s(db, std::string("SELECT ") + kPlayerColumns + " FROM players WHERE " + column + " = ?");
    s.Bind(1, value);
    if (!s.Step()) return std::nullopt;
    return ReadPlayer(s);
}

// The settings each connection holds for itself. In WAL mode a commit is whole in the log file once
// COMMIT returns, and synchronous = NORMAL leaves the log's sync to the checkpoints: the operating system
// holds the written pages, so a killed server (SIGKILL, a crash) loses no acknowledged change; only a power
// cut or a kernel crash may take the last commits back, never leaving the file damaged. FULL would sync at
// every commit, which makes every answer wait for the disk.
void PrepareConnection(SqliteDatabase& db) {
    db.Exec("PRAGMA synchronous = NORMAL");
    db.Exec("PRAGMA foreign_keys = ON");
}

// `why` has to continue the sentence, without a full stop: "belongs to another program" gives "The
// database <path> belongs to another program. It was left as it is: ...".
std::string DatabaseRefusal(const std::string& path, const std::string& why) {
    return "The database " + path + " " + why +
           ". It was left as it is: move it away, or start the server with --db naming another file.";
}

}  // namespace

// Failure to open is reported as StoreRefused with advice for the operator, like the refusals of
// CheckAndPrepare. If that check throws, the unique_ptr destroys the store, so a caller never
// holds one that is half prepared.
std::unique_ptr<PlayerStore> PlayerStore::Open(const std::string& path) {
    std::unique_ptr<SqliteDatabase> db;
    try {
        db = std::make_unique<SqliteDatabase>(path);
    } catch (const SqliteError& error) {
        throw StoreRefused(DatabaseRefusal(path, std::string("cannot be opened (") + error.what() + ")"));
    }
    std::unique_ptr<PlayerStore> store(new PlayerStore(std::move(db)));
    store->CheckAndPrepare();
    return store;
}

// Another connection to a file that Open has already prepared: it neither checks nor upgrades the
// schema. WAL mode is stored in the file itself, so only the settings each connection holds are
// made again. A SqliteError passes through as it is.
std::unique_ptr<PlayerStore> PlayerStore::Join(const std::string& path) {
    auto db = std::make_unique<SqliteDatabase>(path);
    PrepareConnection(*db);
    return std::unique_ptr<PlayerStore>(new PlayerStore(std::move(db)));
}

// Works in a strict order: read the file's marks, refuse what is not ours or not usable, set the
// connection up, then create or upgrade. Each refusal is thrown before the first write, which is
// what lets the message say the file was left as it was.
void PlayerStore::CheckAndPrepare() {
    SqliteDatabase& db = *db_;
    const std::string& path = db.Path();
    int64_t application = 0;
    int64_t version = 0;
    int64_t objects = 0;
    try {
        // Reads only: nothing is written before the file is known to be ours.
        application = db.QueryInt("PRAGMA application_id").value_or(0);
        version = db.QueryInt("PRAGMA user_version").value_or(0);
        objects = db.QueryInt("SELECT count(*) FROM sqlite_master").value_or(0);
    } catch (const SqliteError& error) {
        // SQLite need not read a file's header when it opens it, so a file of another format can
        // get past Open and fail only at these first reads.
        throw StoreRefused(
            DatabaseRefusal(path, std::string("is not a readable SQLite database (") + error.what() + ")"));
    }
    // All three must be 0. The object count matters for a database that never set an application
    // id or version: its tables keep it from being taken for an empty file and filled with ours.
    const bool fresh = application == 0 && version == 0 && objects == 0;
    if (!fresh) {
        if (application != kApplicationId) throw StoreRefused(DatabaseRefusal(path, "belongs to another program"));
        // Upgrades only go forward, so a file from a later schema cannot be brought back to this
        // one.
        if (version > kSchemaVersion) {
            throw StoreRefused(DatabaseRefusal(path, "was written by a newer game server (schema " +
                                                 std::to_string(version) + "; this server reads " +
                                                 std::to_string(kSchemaVersion) + ")"));
        }
        // The upgrade loop reads kUpgrades[v - 1], so a version below 1 would index before the
        // array.
        if (version < 1) {
            throw StoreRefused(DatabaseRefusal(path, "has an unknown schema version " + std::to_string(version)));
        }
        // quick_check answers the single row "ok" for a sound file and otherwise lists problems,
        // of which the first goes into the message. It leaves out the comparison of indexes with
        // their tables, which makes it quicker than integrity_check. An exception during the check
        // counts as damage too.
        std::string check;
        try {
            SqliteStatement s(db, "PRAGMA quick_check");
            check = s.Step() ? s.Text(0) : "no answer";
        } catch (const SqliteError& error) {
            check = error.what();
        }
        if (check != "ok") throw StoreRefused(DatabaseRefusal(path, "is damaged (" + check + ")"));
    }
    // Write-ahead log. An in-memory database answers "memory" and keeps it.
    db.Exec("PRAGMA journal_mode = WAL");
    // Must come before the transaction below: SQLite ignores a change of foreign_keys while one is
    // open.
    PrepareConnection(db);
    if (!fresh && version == kSchemaVersion) return;
    // One transaction: a file is either upgraded whole or left as it was.
    SqliteTransaction create(db);
    // A new file starts as version 1 and then takes the same upgrade steps as an old one, so both
    // end with the same schema.
    if (fresh) {
        db.Exec(kSchema);
        db.Exec("PRAGMA application_id = " + std::to_string(kApplicationId));
        version = 1;
    }
    // A file of version 2 runs kUpgrades[1] and then kUpgrades[2], and so reaches version 4.
    for (int64_t v = version; v < kSchemaVersion; ++v) db.Exec(kUpgrades[v - 1]);
    // The version number is part of the same transaction as the steps, so a file cannot claim a
    // version whose tables it lacks.
    db.Exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    create.Commit();
    engine::Log::Info(std::string("Game server: ") + (fresh ? "created" : "upgraded") +
                      " the player database " + path);
}

std::optional<Player> PlayerStore::FindByDevice(const std::string& deviceId) {
    return FindPlayer(*db_, "device_id", deviceId);
}

std::optional<Player> PlayerStore::FindByUserId(const std::string& userId) {
    return FindPlayer(*db_, "user_id", userId);
}

std::optional<Player> PlayerStore::FindByFacebook(const std::string& facebookId) {
    // The column is NOT NULL, so players without a Facebook id can only be stored with an empty
    // text. Searching for that would return one of them as if he were the account's owner.
    if (facebookId.empty()) return std::nullopt;
    return FindPlayer(*db_, "facebook_id", facebookId);
}

// Fills in player.id and player.userId for the caller: row id 7 becomes the public id "100007".
// device_id is UNIQUE, so the database refuses a second row for the same device.
void PlayerStore::Create(Player& player) {
    // The public id comes from the row id, so the row goes in first with a placeholder unique to it.
    player.userId = "new:" + player.deviceId;
    // NULL for the id lets SQLite choose the row id.
    SqliteStatement insert(*db_, std::string("INSERT INTO players (") + kPlayerColumns +
                                     ") VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    BindPlayer(insert, player, 1);
    insert.Run();
    // Has to be read before any other insert on this connection, which would replace it.
    player.id = db_->LastInsertRowId();
    player.userId = std::to_string(kFirstUserId + player.id);
    Save(player);
}

// `stored` is the row as it was last read. Given for the same player, only the columns that differ
// from it are written, so a column changed in the database since then, but not in `player`, keeps
// its newer value. Without it, or with another player's row, every column after the id is written,
// as Create and the Wi-Fi settlement do.
void PlayerStore::Save(const Player& player, const std::optional<Player>& stored) {
    // Only the columns that changed: every indexed column written costs its index an entry out and in,
    // which grows with the players.
    static const std::vector<std::string> names = ColumnNames();
    const std::vector<ColumnValue> values = ColumnValues(player);
    const bool sameRow = stored && stored->id == player.id;
    const std::vector<ColumnValue> before = sameRow ? ColumnValues(*stored) : std::vector<ColumnValue>();
    std::vector<size_t> changed;
    for (size_t i = 0; i < values.size(); ++i)
        if (!sameRow || values[i] != before[i]) changed.push_back(i);
    // With nothing to set, the statement would be "UPDATE players SET  WHERE ...", which is not
    // valid SQL.
    if (changed.empty()) return;
    std::string sets;
    // Parameters are numbered by column, not by their place in this text, so gaps do no harm. If
    // only coin and wins changed, the text is "coin = ?13, wins = ?21" and the id is ?29. The
    // bindings below use the same numbers.
    for (size_t i : changed) sets += (sets.empty() ? "" : ", ") + names[i] + " = ?" + std::to_string(i + 1);
    const int idParameter = static_cast<int>(values.size()) + 1;
    SqliteStatement s(*db_, "UPDATE players SET " + sets + " WHERE id = ?" + std::to_string(idParameter));
    for (size_t i : changed)
        std::visit([&](const auto& value) { s.Bind(static_cast<int>(i) + 1, value); }, values[i]);
    s.Bind(idParameter, player.id);
    s.Run();
}

int64_t PlayerStore::PlayerCount() { return db_->QueryInt("SELECT count(*) FROM players").value_or(0); }

std::vector<OwnedItem> PlayerStore::Items(int64_t player) {
    SqliteStatement s(
        *db_, "SELECT category, level_id, exp, equipped FROM items WHERE player = ? ORDER BY category");
    s.Bind(1, player);
    std::vector<OwnedItem> items;
    while (s.Step()) {
        items.push_back({static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)),
                         s.Int(3) != 0});
    }
    return items;
}

// Nothing is returned for a category the player does not own; (player, category) is the primary
// key, so there is at most one row.
std::optional<OwnedItem> PlayerStore::Item(int64_t player, int category) {
    SqliteStatement s(
        *db_, "SELECT category, level_id, exp, equipped FROM items WHERE player = ? AND category = ?");
    s.Bind(1, player).Bind(2, category);
    if (!s.Step()) return std::nullopt;
    return OwnedItem{static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1)), static_cast<int>(s.Int(2)),
                     s.Int(3) != 0};
}

// Adds the item or overwrites its level, exp and equipped flag. Only this category's row is
// touched: equipping one item does not take off another, which is the caller's part.
void PlayerStore::PutItem(int64_t player, const OwnedItem& item) {
    SqliteStatement s(*db_,
                      "INSERT INTO items (player, category, level_id, exp, equipped) VALUES (?, ?, ?, ?, ?) "
                      "ON CONFLICT (player, category) DO UPDATE SET level_id = excluded.level_id, "
                      "exp = excluded.exp, equipped = excluded.equipped");
    s.Bind(1, player).Bind(2, item.category).Bind(3, item.levelId).Bind(4, item.exp).Bind(5, item.equipped);
    s.Run();
}

// In the order the levels were first reached, not by level number; LevelText writes them out in
// this order.
std::vector<LevelStars> PlayerStore::Levels(int64_t player) {
    SqliteStatement s(*db_, "SELECT level, star FROM levels WHERE player = ? ORDER BY reached");
    s.Bind(1, player);
    std::vector<LevelStars> levels;
    while (s.Step()) levels.push_back({static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1))});
    return levels;
}

void PlayerStore::SetLevel(int64_t player, const LevelStars& level) {
    // A level keeps its place in the order it was first reached.
    SqliteStatement s(*db_,
                      "INSERT INTO levels (player, level, star, reached) VALUES (?, ?, ?, "
                      "(SELECT coalesce(max(reached), 0) + 1 FROM levels WHERE player = ?)) "
                      "ON CONFLICT (player, level) DO UPDATE SET star = excluded.star");
    // The player is bound twice, the second time for the subquery that finds the next place. After
    // two levels a third gets reached = 3; playing the first again changes its star, even to a
    // lower one, and leaves reached at 1.
    s.Bind(1, player).Bind(2, level.level).Bind(3, level.star).Bind(4, player);
    s.Run();
}

// spent_at is left out and so is NULL, which is what marks the code as unspent for SpendCode.
void PlayerStore::IssueCode(int64_t player, const std::string& code, int64_t now) {
    SqliteStatement s(*db_, "INSERT INTO codes (code, player, issued_at) VALUES (?, ?, ?)");
    s.Bind(1, code).Bind(2, player).Bind(3, now);
    s.Run();
}

// Test and mark are one UPDATE, so a code can be spent only once, even with two connections
// trying. An unknown code, another player's code and a spent one all match no row and give false
// alike.
bool PlayerStore::SpendCode(int64_t player, const std::string& code, int64_t now) {
    SqliteStatement s(*db_,
                      "UPDATE codes SET spent_at = ? WHERE code = ? AND player = ? AND spent_at IS NULL");
    s.Bind(1, now).Bind(2, code).Bind(3, player);
    s.Run();
    // Changes() speaks of the latest write on this connection, so nothing may be written between
    // Run and this line. Claim and AddOrder depend on the same order.
    return db_->Changes() == 1;
}

// Removes spent and unspent codes alike, so an old code can no longer be spent afterwards. One
// issued exactly at `moment` stays.
void PlayerStore::DropCodesBefore(int64_t moment) {
    SqliteStatement s(*db_, "DELETE FROM codes WHERE issued_at < ?");
    s.Bind(1, moment);
    s.Run();
}

// A timer never set reads as an empty Timer, not as an error. The callers count on it:
// DailyClaimable takes count 0 as never claimed, and the asymmetric settlement takes day 0 as no
// match waiting.
Timer PlayerStore::GetTimer(int64_t player, const std::string& name) {
    SqliteStatement s(*db_, "SELECT ready_at, count, day FROM timers WHERE player = ? AND name = ?");
    s.Bind(1, player).Bind(2, name);
    if (!s.Step()) return {};
    return Timer{s.Int(0), s.Int(1), s.Int(2)};
}

// All three values are replaced together. To change one of them, read the timer first and write it
// back whole, as AddWeeklyWinnings does.
void PlayerStore::SetTimer(int64_t player, const std::string& name, const Timer& timer) {
    SqliteStatement s(*db_,
                      "INSERT INTO timers (player, name, ready_at, count, day) VALUES (?, ?, ?, ?, ?) "
                      "ON CONFLICT (player, name) DO UPDATE SET ready_at = excluded.ready_at, "
                      "count = excluded.count, day = excluded.day");
    s.Bind(1, player).Bind(2, name).Bind(3, timer.readyAt).Bind(4, timer.count).Bind(5, timer.day);
    s.Run();
}

// True only for the call that made the row; a repeat meets the primary key, is ignored and gives
// false. A reward should hang on this answer, since Claimed only looks and reserves nothing.
bool PlayerStore::Claim(int64_t player, const std::string& kind, const std::string& key, int64_t now) {
    SqliteStatement s(*db_,
                      "INSERT OR IGNORE INTO claims (player, kind, key, claimed_at) VALUES (?, ?, ?, ?)");
    s.Bind(1, player).Bind(2, kind).Bind(3, key).Bind(4, now);
    s.Run();
    return db_->Changes() == 1;
}

bool PlayerStore::Claimed(int64_t player, const std::string& kind, const std::string& key) {
    SqliteStatement s(*db_, "SELECT 1 FROM claims WHERE player = ? AND kind = ? AND key = ?");
    s.Bind(1, player).Bind(2, kind).Bind(3, key);
    return s.Step();
}

// mail.id is not used: the row gets an id of its own, and the caller's Mail does not learn it.
void PlayerStore::AddMail(int64_t player, const Mail& mail) {
    SqliteStatement s(*db_,
                      "INSERT INTO mail (player, sender, title, content, rewards, sent_at, expires_at, "
                      "have_read, claimed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(1, player).Bind(2, mail.sender).Bind(3, mail.title).Bind(4, mail.content).Bind(5, mail.rewards);
    s.Bind(6, mail.sentAt).Bind(7, mail.expiresAt).Bind(8, mail.read).Bind(9, mail.claimed);
    s.Run();
}

// Newest first, as ids grow with each insert. Expired and claimed mails are included.
std::vector<Mail> PlayerStore::Mails(int64_t player) {
    SqliteStatement s(*db_,
                      "SELECT id, sender, title, content, rewards, sent_at, expires_at, have_read, claimed "
                      "FROM mail WHERE player = ? ORDER BY id DESC");
    s.Bind(1, player);
    std::vector<Mail> mails;
    while (s.Step()) {
        mails.push_back(Mail{s.Int(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4), s.Int(5), s.Int(6),
                             s.Int(7) != 0, s.Int(8) != 0});
    }
    return mails;
}

int64_t PlayerStore::UnreadMailCount(int64_t player) {
    SqliteStatement s(*db_, "SELECT count(*) FROM mail WHERE player = ? AND have_read = 0");
    s.Bind(1, player);
    // count(*) always yields one row, 0 for a player without mail, so the answer of Step needs no
    // test.
    s.Step();
    return s.Int(0);
}

// Saves the two flags only; other changes made to the Mail are not kept. The player in the WHERE
// clause means that an id belonging to someone else's mail changes nothing, and DeleteMail works
// the same way.
void PlayerStore::SaveMail(int64_t player, const Mail& mail) {
    SqliteStatement s(*db_, "UPDATE mail SET have_read = ?, claimed = ? WHERE id = ? AND player = ?");
    s.Bind(1, mail.read).Bind(2, mail.claimed).Bind(3, mail.id).Bind(4, player);
    s.Run();
}

void PlayerStore::DeleteMail(int64_t player, int64_t id) {
    SqliteStatement s(*db_, "DELETE FROM mail WHERE id = ? AND player = ?");
    s.Bind(1, id).Bind(2, player);
    s.Run();
}

std::vector<Box> PlayerStore::Boxes(int64_t player) {
    SqliteStatement s(*db_,
                      "SELECT id, position, quality, arena, unlock_seconds, started_at FROM boxes "
                      "WHERE player = ? ORDER BY position, id");
    s.Bind(1, player);
    std::vector<Box> boxes;
    while (s.Step()) {
        Box box{s.Int(0),
                static_cast<int>(s.Int(1)),
                static_cast<int>(s.Int(2)),
                static_cast<int>(s.Int(3)),
                static_cast<int>(s.Int(4)),
                std::nullopt};
        // NULL and 0 are different here: a box without a start time keeps startedAt empty, where
        // reading the column as a number would make it a start at the epoch.
        if (!s.IsNull(5)) box.startedAt = s.Int(5);
        boxes.push_back(box);
    }
    return boxes;
}

// The new box is stored without a start time, even if box.startedAt is set; SaveBox writes it
// later. The returned row id is what SaveBox and DeleteBox need.
int64_t PlayerStore::AddBox(int64_t player, const Box& box) {
    SqliteStatement s(*db_,
                      "INSERT INTO boxes (player, position, quality, arena, unlock_seconds, started_at) "
                      "VALUES (?, ?, ?, ?, ?, NULL)");
    s.Bind(1, player)
        .Bind(2, box.position)
        .Bind(3, box.quality)
        .Bind(4, box.arena)
        .Bind(5, box.unlockSeconds);
    s.Run();
    return db_->LastInsertRowId();
}

// Quality and arena are not written: they stay as AddBox stored them.
void PlayerStore::SaveBox(int64_t player, const Box& box) {
    SqliteStatement s(
        *db_,
        "UPDATE boxes SET position = ?, unlock_seconds = ?, started_at = ? WHERE id = ? AND player = ?");
    s.Bind(1, box.position).Bind(2, box.unlockSeconds).Bind(3, box.startedAt).Bind(4, box.id).Bind(5, player);
    s.Run();
}

void PlayerStore::DeleteBox(int64_t player, int64_t id) {
    SqliteStatement s(*db_, "DELETE FROM boxes WHERE id = ? AND player = ?");
    s.Bind(1, id).Bind(2, player);
    s.Run();
}

// The order id is the primary key across all players, so an order accepted once gives false for
// everyone after that. The purchase should be granted only on true.
bool PlayerStore::AddOrder(const std::string& orderId, int64_t player, const std::string& product,
                           int64_t cash, int64_t now) {
    SqliteStatement s(*db_,
                      "INSERT OR IGNORE INTO orders (order_id, player, product, cash, accepted_at) "
                      "VALUES (?, ?, ?, ?, ?)");
    s.Bind(1, orderId).Bind(2, player).Bind(3, product).Bind(4, cash).Bind(5, now);
    s.Run();
    return db_->Changes() == 1;
}

// The player may be absent: this column alone among the player columns allows NULL and has no
// reference to players.
void PlayerStore::AddJournal(std::optional<int64_t> player, const std::string& path, const std::string& body,
                             int64_t now) {
    SqliteStatement s(*db_, "INSERT INTO journal (player, path, body, at) VALUES (?, ?, ?, ?)");
    s.Bind(1, player).Bind(2, path).Bind(3, body).Bind(4, now);
    s.Run();
}

// The row id as plain decimal text, the form that ChallengeId reads back.
std::string PlayerStore::AddChallenge(int64_t player, const std::string& record, int64_t now) {
    SqliteStatement s(*db_, "INSERT INTO challenges (player, record, at) VALUES (?, ?, ?)");
    s.Bind(1, player).Bind(2, record).Bind(3, now);
    s.Run();
    return std::to_string(db_->LastInsertRowId());
}

// Each call adds a row, so a player who answers the same challenge twice has two results.
// `challenge` must be an existing row, as ChallengeRow returns it, or the foreign key refuses the
// insert. Whether result and score agree is checked by the caller.
void PlayerStore::AddChallengeResult(int64_t challenge, int64_t player, int result, const std::string& score,
                                     const std::string& record, int64_t now) {
    SqliteStatement s(*db_,
                      "INSERT INTO challenge_results (challenge, player, result, score, record, at) "
                      "VALUES (?, ?, ?, ?, ?, ?)");
    s.Bind(1, challenge).Bind(2, player).Bind(3, result).Bind(4, score).Bind(5, record).Bind(6, now);
    s.Run();
}

std::vector<ChallengeResult> PlayerStore::ChallengeResults(int64_t challenge) {
    SqliteStatement s(
        *db_, "SELECT player, result, score, record FROM challenge_results WHERE challenge = ? ORDER BY id");
    s.Bind(1, challenge);
    std::vector<ChallengeResult> results;
    while (s.Step()) results.push_back({s.Int(0), static_cast<int>(s.Int(1)), s.Text(2), s.Text(3)});
    return results;
}

// Two records come with each entry: r.record is what this player uploaded with his result,
// c.record is what the sharer stored. Both columns are called record, so only their order in the
// SELECT tells them apart.
std::vector<ChallengeHistoryEntry> PlayerStore::ChallengeHistory(int64_t player) {
    SqliteStatement s(*db_,
                      "SELECT r.result, r.score, r.record, c.record, r.at FROM challenge_results r "
                      "JOIN challenges c ON c.id = r.challenge WHERE r.player = ? ORDER BY r.id DESC");
    s.Bind(1, player);
    std::vector<ChallengeHistoryEntry> history;
    while (s.Step()) history.push_back({static_cast<int>(s.Int(0)), s.Text(1), s.Text(2), s.Text(3), s.Int(4)});
    return history;
}

namespace {

// A challenge id as the shared links carry it: the row id in plain decimal, no sign or leading zero.
std::optional<int64_t> ChallengeId(const std::string& id) {
    // At most 18 digits, so the value stays below 10^18 and stoll cannot overflow. Refusing
    // leading zeros leaves one spelling for each row: "7" is read, "007" is not.
    if (id.empty() || id.size() > 18 || (id.size() > 1 && id[0] == '0') ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(id);
}

}  // namespace

// A malformed id and an id without a row give the same empty answer, so the caller has one case to
// refuse.
std::optional<int64_t> PlayerStore::ChallengeRow(const std::string& id) {
    const std::optional<int64_t> row = ChallengeId(id);
    if (!row) return std::nullopt;
    SqliteStatement s(*db_, "SELECT id FROM challenges WHERE id = ?");
    s.Bind(1, *row);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
}

// Returns the text exactly as AddChallenge stored it, without parsing. ShareChallenge stores only
// the dump of a parsed object, which is why ChallengeInfo can parse it without a check of its own.
std::optional<std::string> PlayerStore::Challenge(const std::string& id) {
    const std::optional<int64_t> row = ChallengeId(id);
    if (!row) return std::nullopt;
    SqliteStatement s(*db_, "SELECT record FROM challenges WHERE id = ?");
    s.Bind(1, *row);
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

}  // namespace server
