// The player database file: made once with its schema, used again as it is, and refused unchanged when it
// is not one the server can use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "server/PlayerStore.h"
#include "server/Sqlite.h"
#include "tests/support/EngineTest.h"

namespace server_test {
namespace {

using server::PlayerStore;
using server::SqliteDatabase;

// Opened in binary mode and read through stream buffer iterators, so no byte is skipped or
// translated. That lets the refusal test compare two readings of a file exactly.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets no userId: Create fills it in on the record it is given, so callers pass a named,
// changeable Player.
server::Player Guest(const std::string& device) {
    server::Player player;
    player.deviceId = device;
    player.connectionId = "c";
    player.name = "Guest";
    player.coin = 100;
    return player;
}

// A store file with `players` players, closed again.
void MakeStore(const std::string& path, int players) {
    std::unique_ptr<PlayerStore> store = PlayerStore::Open(path);
    // Declared after the store, so it is destroyed before the connection it works on. One
    // transaction holds all the inserts, and without the Commit below closing the store would
    // discard them.
    server::SqliteTransaction all(store->Database());
    for (int i = 0; i < players; ++i) {
        server::Player player = Guest("device-" + std::to_string(i));
        store->Create(player);
    }
    all.Commit();
}

class PlayerStoreTest : public testing_support::EngineTest {
protected:
    std::string File(const std::string& name) const { return dataDir + "/" + name; }
};

// The inner block closes the first store before the file is opened again, so the player found
// afterwards can only have come from disk.
TEST_F(PlayerStoreTest, ANewFileGetsTheSchemaInWriteAheadModeAndKeepsItsPlayers) {
    const std::string path = File("players.sqlite3");
    {
        std::unique_ptr<PlayerStore> store = PlayerStore::Open(path);
        EXPECT_EQ(store->Database().QueryInt("PRAGMA user_version"), PlayerStore::kSchemaVersion);
        EXPECT_EQ(store->Database().QueryInt("PRAGMA application_id"), PlayerStore::kApplicationId);
        server::SqliteStatement mode(store->Database(), "PRAGMA journal_mode");
        ASSERT_TRUE(mode.Step());
        EXPECT_EQ(mode.Text(0), "wal");
        server::Player player = Guest("device-1");
        store->Create(player);
        EXPECT_EQ(player.userId, "100001");
    }
    std::unique_ptr<PlayerStore> again = PlayerStore::Open(path);
    const std::optional<server::Player> found = again->FindByDevice("device-1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->userId, "100001");
    EXPECT_EQ(found->coin, 100);
}

// Builds the old file from a current one: the table challenge_results is dropped and the version
// set back to 1. Open then has to raise the version and bring the table back, which the challenge
// calls at the end prove by using it.
TEST_F(PlayerStoreTest, AFileOfTheFirstSchemaIsUpgradedAndKeepsItsPlayers) {
    const std::string path = File("first.sqlite3");
    MakeStore(path, 3);
    {
        // A plain connection, not a PlayerStore, edits the file, and it closes with the block
        // before Open sees the result.
        SqliteDatabase db(path);
        db.Exec("DROP TABLE challenge_results");
        db.Exec("PRAGMA user_version = 1");
    }
    std::unique_ptr<PlayerStore> store = PlayerStore::Open(path);
    EXPECT_EQ(store->Database().QueryInt("PRAGMA user_version"), PlayerStore::kSchemaVersion);
    // MakeStore(path, 3) names its players device-0 to device-2, so this is the last one made.
    EXPECT_TRUE(store->FindByDevice("device-2"));
    const std::string id = store->AddChallenge(1, "{}", 5);
    store->AddChallengeResult(std::stoll(id), 2, 1, "2:1", "{}", 6);
    EXPECT_EQ(store->ChallengeResults(std::stoll(id)).size(), 1u);
}

// A save given the stored record writes each column that changed (every one of them, alone) and no other,
// so a column another statement wrote since the read is kept.
TEST_F(PlayerStoreTest, ASaveOverTheStoredRecordWritesEachChangedColumnAndNoOther) {
    std::unique_ptr<PlayerStore> store = PlayerStore::Open(SqliteDatabase::kMemory);
    server::Player created = Guest("device-1");
    store->Create(created);
    // One entry for each column, with a value that differs from the one stored by then. A field
    // added to Player is tested here only once it has an entry of its own.
    const std::vector<std::function<void(server::Player&)>> changes = {
        [](auto& p) { p.userId = "200001"; },
        [](auto& p) { p.deviceId = "device-2"; },
        [](auto& p) { p.connectionId = "c2"; },
        [](auto& p) { p.previousConnectionId = "c1"; },
        [](auto& p) { p.loginAt = 7; },
        [](auto& p) { p.name = "Named"; },
        [](auto& p) { p.nickName = "Nick"; },
        [](auto& p) { p.sex = "f"; },
        [](auto& p) { p.country = "FR"; },
        [](auto& p) { p.language = "fr"; },
        [](auto& p) { p.userTag = "tag"; },
        [](auto& p) { p.facebookId = "fb"; },
        [](auto& p) { p.coin = 5; },
        [](auto& p) { p.cash = 6; },
        [](auto& p) { p.spentCoin = 7; },
        [](auto& p) { p.spentCash = 8; },
        [](auto& p) { p.headId = 9; },
        [](auto& p) { p.frameId = 10; },
        [](auto& p) { p.countryChanges = 11; },
        [](auto& p) { p.newestLevel = 12; },
        [](auto& p) { p.wins = 13; },
        [](auto& p) { p.losses = 14; },
        [](auto& p) { p.masterWins = 15; },
        [](auto& p) { p.tenPoints = 16; },
        [](auto& p) { p.themedBought = 17; },
        [](auto& p) { p.logins = 18; },
        [](auto& p) { p.payUser = true; },
        [](auto& p) { p.createdAt = 19; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // The id is read from `created` in each round because the first change moves the record
        // from 100001 to 200001; the old id would find nothing afterwards.
        const server::Player stored = *store->FindByUserId(created.userId);
        server::Player changed = stored;
        changes[i](changed);
        // A change equal to the stored value would let the round pass without Save writing
        // anything.
        ASSERT_NE(changed, stored) << "change " << i << " changes nothing";
        // The same change goes into `created`, which serves as the expected record. Comparing
        // whole records shows both a changed column that was not written and another that was
        // disturbed.
        changes[i](created);
        store->Save(changed, stored);
        EXPECT_EQ(store->FindByUserId(changed.userId), created) << "change " << i;
        created = *store->FindByUserId(changed.userId);
    }

    // Two saves start from the same read. The coin is 5 by now, so the first save stores 55. The
    // second still carries 5 but differs from `stored` only in its name, so it must leave the 55
    // alone.
    const server::Player stored = created;
    server::Player elsewhere = stored;
    elsewhere.coin += 50;
    store->Save(elsewhere);
    server::Player renamed = stored;
    renamed.name = "Renamed";
    store->Save(renamed, stored);
    const server::Player after = *store->FindByUserId(stored.userId);
    EXPECT_EQ(after.name, "Renamed");
    EXPECT_EQ(after.coin, elsewhere.coin);
}

// Each request thread has a connection of its own to the file: a reader sees the last commit while another
// connection is writing, and a connection that refuses writes stops a writing statement before it runs.
TEST_F(PlayerStoreTest, JoinedConnectionsReadBesideAWriterAndRefuseWritesWhenTold) {
    const std::string path = File("players.sqlite3");
    MakeStore(path, 1);
    std::unique_ptr<PlayerStore> writer = PlayerStore::Open(path);
    std::unique_ptr<PlayerStore> reader = PlayerStore::Join(path);
    // SQLite keeps this setting per connection, not in the file, so a joined connection has to set
    // it for itself.
    EXPECT_EQ(reader->Database().QueryInt("PRAGMA synchronous"), 1) << "NORMAL";

    server::SqliteTransaction writing(writer->Database());
    server::Player player = Guest("device-new");
    writer->Create(player);
    {
        // The block ends the read transaction before the writer commits. Left open, it would keep
        // its snapshot and the count after the commit would still be 1.
        server::SqliteTransaction reading(reader->Database(), server::SqliteTransaction::Kind::Read);
        EXPECT_EQ(reader->PlayerCount(), 1) << "the last commit, not the write in progress";
    }
    writing.Commit();
    EXPECT_EQ(reader->PlayerCount(), 2);

    reader->Database().RefuseWrites(true);
    EXPECT_TRUE(reader->FindByDevice("device-new").has_value()) << "reads go on";
    server::Player other = Guest("device-refused");
    // The count of 2 checked below, once writes are allowed again, shows that the refused player
    // left no row.
    EXPECT_THROW(reader->Create(other), server::SqliteWriteRefused);
    reader->Database().RefuseWrites(false);
    EXPECT_EQ(reader->PlayerCount(), 2);
}

// Each row makes one unusable file and names the words its refusal must contain. The bytes are
// taken after the file is made and before Open, so a difference can only come from the attempt to
// open it.
TEST_F(PlayerStoreTest, AFileItCannotUseIsRefusedWithTheReasonAndLeftByteForByte) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    } table[] = {
        {"newer schema",
         [](const std::string& path) {
             MakeStore(path, 1);
             // The temporary connection closes at the end of the statement, so the file is at rest
             // before its bytes are read.
             SqliteDatabase(path).Exec("PRAGMA user_version = " +
                                       std::to_string(PlayerStore::kSchemaVersion + 1));
         },
         "was written by a newer game server"},
        {"another program's",
         [](const std::string& path) { SqliteDatabase(path).Exec("CREATE TABLE notes (text)"); },
         "belongs to another program"},
        {"not SQLite",
         [](const std::string& path) { std::ofstream(path, std::ios::binary) << std::string(8192, 'z'); },
         "is not a readable SQLite database"},
        {"damaged pages",
         [](const std::string& path) {
             // Enough players to spread the rows over many pages, so that the middle of the file
             // falls among them.
             MakeStore(path, 400);
             // Two whole pages in the middle of the player rows, headers included.
             const auto size = std::filesystem::file_size(path);
             // Opening for both input and output keeps the existing content; output alone would
             // empty the file.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Integer division rounds half the size down to a page start: 45 pages are 184320
             // bytes, half is 92160, and 92160 / 4096 * 4096 gives 90112, the start of page 23.
             file.seekp(static_cast<std::streamoff>(size / 2 / 4096 * 4096));
             file << std::string(8192, '\xee');
         },
         "is damaged"},
    };
    for (const auto& row : table) {
        const std::string path = File(std::string(row.name) + ".sqlite3");
        row.make(path);
        const std::string before = Bytes(path);
        try {
            // Open must throw StoreRefused. Returning normally reaches the failure below, and an
            // exception of another type leaves the test and fails it too.
            PlayerStore::Open(path);
            ADD_FAILURE() << row.name << ": opened";
        } catch (const server::StoreRefused& refused) {
            const std::string message = refused.what();
            EXPECT_NE(message.find(row.reason), std::string::npos) << row.name << ": " << message;
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find("--db"), std::string::npos) << "says what to do: " << message;
        }
        // Checked whether or not Open threw, so a file that was wrongly accepted is compared as
        // well.
        EXPECT_EQ(Bytes(path), before) << row.name << ": the file was written";
    }
}

}  // namespace
}  // namespace server_test
