// The state the server keeps for a player, request by request, with a clock the test moves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "server/GameService.h"
#include "server/PlayerStore.h"
#include "server/ServerData.h"
#include "src/data/tables/ProjectConst.h"
#include "tests/support/EngineTest.h"

namespace server_test {
namespace {

using nlohmann::json;
using server::GameService;

// What a login hands out and later requests send back. A test that logs the same device in again
// gets a new connection id, so a Guest from the earlier login is accepted just for the grace that
// the session check allows. Me reads the id alone, which is why a Guest with an empty connection
// is enough for it.
struct Guest {
    std::string id;
    std::string connection;
};

// Each case gets its own in-memory store, the loaded server data and a service built on both, and
// TearDown then checks the query plan of the SQL that the case's requests ran. A case speaks to
// the service through Login, As and Granting, which all end in Ask, and looks at the result
// through Me or the store itself.
class GameServiceTest : public testing_support::EngineTest {
protected:
    // The order matters: the base set-up comes first, the data and the store must exist before
    // Restart dereferences them, and the trace is hooked in before the first request can run a
    // statement.
    void SetUp() override {
        EngineTest::SetUp();
        std::string error;
        data = server::ServerData::Load(error);
        ASSERT_TRUE(data) << error;
        store = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
        // SQLite keeps the trace per connection, so this hook sees the statements of this store's
        // connection. The last argument comes back to Statement as its context pointer, because a
        // C callback cannot capture the fixture.
        sqlite3_trace_v2(store->Database().Handle(), SQLITE_TRACE_STMT, &GameServiceTest::Statement, this);
        Restart({});
    }

    // Every statement a case ran searches by index or key on a store of a few thousand players, so that no
    // request costs more as players accumulate. A scan in index order is fine only where a limit ends it.
    void TearDown() override {
        // A zero mask and a null callback detach the hook, so neither the seeding nor the plan
        // queries below reach Statement while the loop walks over the set it fills.
        sqlite3_trace_v2(store->Database().Handle(), 0, nullptr, nullptr);
        {
            // The scope ends the transaction before the plans are read, and one commit covers all
            // 3000 inserts instead of one commit for each player.
            server::SqliteTransaction seeding(store->Database());
            // Each seeded player has a device id of its own, and the countries alternate: odd
            // numbers are DE and even ones US, which makes 1500 of each.
            for (int i = 0; i < 3000; ++i) {
                server::Player seeded;
                seeded.deviceId = "seeded-" + std::to_string(i);
                seeded.country = i % 2 ? "DE" : "US";
                store->Create(seeded);
            }
            seeding.Commit();
        }
        // The set holds each SQL text once, however often the requests ran it, so a loop of a
        // hundred requests still costs one plan per distinct statement.
        for (const std::string& sql : statements) {
            // The recorded text still has its parameter marks. EXPLAIN QUERY PLAN works with them
            // unbound, since it describes how the statement would search and does not run it.
            server::SqliteStatement plan(store->Database(), "EXPLAIN QUERY PLAN " + sql);
            while (plan.Step()) {
                // SQLite's plan rows are id, parent, an unused column and the detail text, so
                // column 3 holds the readable step.
                const std::string step = plan.Text(3);
                // A plan step starts with SEARCH when a key or index narrows it and with SCAN when
                // it walks rows. SCAN CONSTANT ROW reads no table at all, as in a SELECT without
                // FROM, so it is let through.
                const bool scan = step.rfind("SCAN ", 0) == 0 && step != "SCAN CONSTANT ROW";
                // For example, "SCAN t USING INDEX i" passes if its statement has a LIMIT, while a
                // plain "SCAN t" fails even with one, because without an index to give the order
                // the whole table may have to be read. The LIMIT is looked for as an upper-case
                // word with spaces around it in the statement's text, so SQL written differently
                // would be reported.
                const bool endedByLimit = step.find(" USING ") != std::string::npos &&
                                          sql.find(" LIMIT ") != std::string::npos;
                EXPECT_FALSE(scan && !endedByLimit) << step << " in: " << sql;
            }
        }
        // The base tear-down comes last, after the plan checks have finished with the store.
        EngineTest::TearDown();
    }

    // What the requests run; the test's own reads and writes of the store are not requests.
    static int Statement(unsigned, void* test, void* statement, void*) {
        // The context pointer is the fixture that SetUp registered with the trace.
        auto* self = static_cast<GameServiceTest*>(test);
        // For a statement trace SQLite passes the prepared statement as the third argument. Its
        // own text keeps the parameter marks, so runs with different values fall together into one
        // entry.
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        // The flag is set just while Ask waits for an answer, which keeps out Me, Save and the
        // other direct uses of the store. The insert copies the text, so the entry outlives the
        // prepared statement.
        if (self->answering && sql) self->statements.insert(sql);
        return 0;
    }

    // Replaces the service and keeps the store, as a restarted server would find its players
    // again: guests logged in before a Restart go on using their connection ids. The clock reads
    // the fixture's time at each call, so a test moves time by changing that field and needs no
    // new service.
    void Restart(server::ServiceOptions options) {
        service = std::make_unique<GameService>(*store, *data, options, [this] { return now; });
    }

    // The one way the fixture's helpers reach the service. The flag around the answer marks the
    // SQL in between as the request's own. A reply that is not JSON makes the parse throw, which
    // fails the test.
    json Ask(const std::string& path, const json& body) {
        answering = true;
        const std::string reply = service->Answer(path, body);
        answering = false;
        return json::parse(reply);
    }

    // Logs a device in from DE without a social id and keeps the whole reply in lastLogin,
    // replacing the one before. The status is checked with EXPECT because ASSERT needs a function
    // that returns void. A refused login therefore reports its reply first and then throws at the
    // conversion of the missing ids.
    Guest Login(const std::string& device) {
        const json reply = Ask("login", {{"device_id", device}, {"country", "DE"}});
        EXPECT_EQ(reply.value("code", ""), "200") << reply;
        lastLogin = reply["data"];
        return {reply["data"]["user_id"], reply["data"]["connection_id"]};
    }

    // Sends a request in the guest's name. The fields come by value, so the caller's object stays
    // as it was and can be sent again. The two ids are written last and replace any the caller put
    // there, so a test of a wrong or absent connection id has to use Ask.
    json As(const Guest& guest, const std::string& path, json fields = json::object()) {
        fields["user_id"] = guest.id;
        fields["connection_id"] = guest.connection;
        return Ask(path, fields);
    }

    // A granting request with a fresh verification code.
    json Granting(const Guest& guest, const std::string& path, json fields = json::object()) {
        // A code is good for one granted request, so every call fetches its own. A refusal seen
        // through this helper thus comes from the request itself and not from a spent code. Any
        // code already in the fields is overwritten.
        fields["code"] = As(guest, "verificationCode")["data"]["code"];
        return As(guest, path, fields);
    }

    // A reply without a code gives an empty text, which equals none of the expected codes and so
    // fails the comparison instead of throwing.
    static std::string Code(const json& reply) { return reply.value("code", ""); }

    // Returns a copy of the stored player as of this moment. Changes to it count once they are
    // passed to Save, which writes the record back, so take a fresh copy after a request before
    // changing a field. The id must belong to an existing player, because the lookup's result is
    // dereferenced unchecked.
    server::Player Me(const Guest& guest) { return *store->FindByUserId(guest.id); }

    // The start is 08:00 UTC, since 1800000000 leaves 28800 seconds when divided by 86400. Adding
    // a minute therefore stays on the same UTC day, and adding 86400 lands on the next day at the
    // same hour.
    int64_t now = 1800000000;  // a Unix moment well after the epoch; days move it
    // These three are declared in the order they are needed. Members are destroyed in reverse, so
    // the service goes first and the store and the data it was built on outlive it.
    std::optional<server::ServerData> data;
    std::unique_ptr<server::PlayerStore> store;
    std::unique_ptr<GameService> service;
    // The data part of the last reply Login received. It holds what the login showed at that time,
    // so a test logs in again to see a later state.
    json lastLogin;
    // The distinct SQL texts the requests ran, filled by Statement and checked in TearDown.
    std::set<std::string> statements;
    // True while the service works on a request of Ask.
    bool answering = false;
};

// Every ranking shows the social ids the server knows, and it has no social platform to check one with: a
// social id finds its player only on that player's own device.
// Services on connections to one file answer reads beside each other and run a request that writes again
// under their shared writers' lock: its change is whole once, and the next service sees it.
TEST_F(GameServiceTest, ServicesSharingAFileWriteOnceAndSeeEachOthersChanges) {
    // The two stores need a real file, because a plain in-memory SQLite database belongs to the
    // one connection that opened it.
    const std::string path = dataDir + "/players.sqlite3";
    std::unique_ptr<server::PlayerStore> first = server::PlayerStore::Open(path);
    // The first store opens the file and the second joins it, so the order of these two lines has
    // to stay.
    std::unique_ptr<server::PlayerStore> second = server::PlayerStore::Join(path);
    // Declared ahead of both services, so the lock they share still exists when they are
    // destroyed.
    std::mutex writers;
    GameService a(*first, *data, {}, [this] { return now; });
    GameService b(*second, *data, {}, [this] { return now; });
    a.ShareWriters(writers);
    b.ShareWriters(writers);
    // Takes the service as an argument, since the fixture's Ask reaches only its own service and
    // that one works on another store.
    const auto ask = [](GameService& service, const std::string& path, const json& body) {
        return json::parse(service.Answer(path, body));
    };
    const json login = ask(a, "login", {{"device_id", "phone-a"}, {"country", "DE"}});
    ASSERT_EQ(Code(login), "200") << login;
    const json me = {{"user_id", login["data"]["user_id"]},
                     {"connection_id", login["data"]["connection_id"]}};
    // A login that finds it has to write is run again under the lock. One player shows that the
    // first attempt left nothing behind.
    EXPECT_EQ(first->PlayerCount(), 1) << "the login that wrote ran once";

    json fields = me;
    fields["language"] = "FR";
    EXPECT_EQ(Code(ask(b, "upload/localLanguage", fields)), "200");
    // The change went in through the second connection and is read through the first one, so the
    // two see the same committed state.
    EXPECT_EQ(first->FindByUserId(me["user_id"])->language, "FR");
    // The code travels across the services: b issues it, a spends it, and b then refuses it.
    // Issued and spent codes must therefore live in the shared file and not in a service's memory.
    const json code = ask(b, "verificationCode", me);
    ASSERT_EQ(Code(code), "200");
    // Starting again from the two ids drops the language field of the request before.
    fields = me;
    fields["type"] = "0";
    fields["code"] = code["data"]["code"];
    EXPECT_EQ(Code(ask(a, "reward/freeCoin", fields)), "200") << "the code the other service issued";
    EXPECT_EQ(Code(ask(b, "reward/freeCoin", fields)), "14") << "spent once";
    // A plain read on the first service after the writes of both shows that neither kept the lock.
    EXPECT_EQ(Code(ask(a, "heartbeat", me)), "200");
}

TEST_F(GameServiceTest, ASocialIdFindsItsPlayerOnlyOnHisOwnDevice) {
    // Unlike the fixture's Login, this one sends a social id and returns the reply's data. The
    // text "null" stands for having none, like the empty text in the last login of this test.
    const auto login = [this](const std::string& device, const std::string& social) {
        const json reply = Ask("login", {{"device_id", device}, {"country", "DE"}, {"facebook_id", social}});
        EXPECT_EQ(Code(reply), "200") << reply;
        return reply["data"];
    };
    const json guest = login("phone-a", "null");
    // The device finds the guest and the social id is added to his record, so no second player
    // appears for the same phone.
    const json bound = login("phone-a", "fb-1");
    EXPECT_EQ(bound["user_id"], guest["user_id"]) << "the guest's own social login binds the id to him";
    EXPECT_EQ(bound["facebook_id"], "fb-1");
    const json again = login("phone-a", "fb-1");
    EXPECT_EQ(again["user_id"], bound["user_id"]);

    // The same social id from another phone must not lead to the bound player. The login makes
    // that phone a guest of its own and leaves the id off his record.
    const json elsewhere = login("phone-b", "fb-1");
    EXPECT_NE(elsewhere["user_id"], bound["user_id"]) << "the id alone is no proof";
    EXPECT_TRUE(elsewhere["new_user"].get<bool>()) << "the other device's own guest";
    EXPECT_EQ(elsewhere["facebook_id"], "") << "the id stays with its player";
    // Me looks at the user id alone, so the empty connection id does no harm here.
    EXPECT_EQ(Me({bound["user_id"], ""}).facebookId, "fb-1");
    // Had the login on the other phone reached this player, it would have given him a new
    // connection id and put him out of his session.
    EXPECT_EQ(Me({bound["user_id"], ""}).connectionId, again["connection_id"])
        << "the bound player's session is untouched";
    // The device alone still finds the bound player when no social id is sent.
    EXPECT_EQ(login("phone-a", "")["user_id"], bound["user_id"]);
}

TEST_F(GameServiceTest, ALoginRefusesAnEmptyOrMissingDeviceId) {
    struct Case {
        const char* name;
        json deviceId;
    };
    // A null here means that the field is left out of the request altogether, while the text
    // "null" is sent as it stands. The number checks that a device id of another JSON type is
    // refused and not turned into text.
    const Case cases[] = {{"empty", ""}, {"null", "null"}, {"absent", nullptr}, {"a number", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json body = {{"country", "DE"}};
        if (!c.deviceId.is_null()) body["device_id"] = c.deviceId;
        EXPECT_EQ(Code(Ask("login", body)), server::result::kBadUpload);
    }
    // None of the four refusals may leave a player behind, or the next such login would find him.
    EXPECT_EQ(store->PlayerCount(), 0);
}

TEST_F(GameServiceTest, AGuestLoginMakesThePlayerOnceFromTheStartingRecord) {
    const Guest first = Login("phone-a");
    const json& start = data->Start();
    EXPECT_EQ(lastLogin["coin"], start["coin"]);
    EXPECT_EQ(lastLogin["cash"], start["cash"]);
    EXPECT_EQ(lastLogin["country"]["name"], "DE");
    EXPECT_EQ(lastLogin["user_tag"], start["userTag"]);
    EXPECT_TRUE(lastLogin["new_user"].get<bool>());
    // The starting record lists item ids as numbers and the login reply gives them as texts, so
    // they are converted before the comparison. The comparison also fixes their order.
    json equipped = json::array();
    for (const json& id : start["items"]) equipped.push_back(std::to_string(id.get<int>()));
    EXPECT_EQ(lastLogin["item_id"], equipped);
    // A new player has not opened his welcome mails, so the unread count is the number of them in
    // the starting record.
    EXPECT_EQ(lastLogin["unread"], start["welcomeMail"].size());
    EXPECT_EQ(As(first, "checkpoint/info", {{"type", "0"}})["data"], start["progress"]);

    // The second login of the device finds the same player, hands him a new connection id and no
    // longer calls him new. The count of two at the end is phone-a once and phone-b once.
    const Guest again = Login("phone-a");
    EXPECT_EQ(again.id, first.id);
    EXPECT_NE(again.connection, first.connection);
    EXPECT_FALSE(lastLogin["new_user"].get<bool>());
    EXPECT_NE(Login("phone-b").id, first.id);
    EXPECT_EQ(store->PlayerCount(), 2);
}

// The game sends the fetches its login reply starts before it takes the new connection id: for a moment
// after a login the id handed out before it is taken, then only the new one. No id, "null" or "" is ever
// a login's own, and a first login has no id before it.
TEST_F(GameServiceTest, TheSessionCheckTakesOnlyALoginsOwnConnectionId) {
    // The table's devices are named phone-1 upwards, so this player's phone cannot meet one of
    // them and his connection id stays foreign in every case.
    const Guest other = Login("phone-b");
    const int64_t grace = data->Settings().loginGraceSeconds;
    // The defaults describe a refusal: no time passes after the login and the answer is "20". The
    // accepted rows spell out their "200".
    struct Case {
        const char* name;
        bool returning;                         // a second login of the device
        std::optional<std::string> connection;  // nullopt: the field is absent
        const char* previous = nullptr;         // the id handed out before the last login, when one is sent
        int64_t after = 0;                      // seconds after the login
        const char* code = "20";
    };
    // The text "own" is replaced by the id of the case's last login before sending. The fourth
    // column works as a mark: when it is set, the first login's id is sent and its text is not.
    // The grace includes its last second, so the previous id is taken after exactly that many
    // seconds and refused one second later.
    const std::vector<Case> cases = {
        {"first, absent", false, std::nullopt},
        {"first, null", false, "null"},
        {"first, empty", false, ""},
        {"first, another player's", false, other.connection},
        {"first, its own", false, "own", nullptr, 0, "200"},
        {"first, its own after the grace", false, "own", nullptr, grace + 1, "200"},
        {"returning, absent", true, std::nullopt},
        {"returning, null", true, "null"},
        {"returning, empty", true, ""},
        {"returning, another player's", true, other.connection},
        {"returning, the previous inside the grace", true, std::nullopt, "previous", grace, "200"},
        {"returning, the previous after the grace", true, std::nullopt, "previous", grace + 1},
        {"returning, its own after the grace", true, "own", nullptr, grace + 1, "200"},
    };
    int device = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each row, so that a "first" case really is the first login of its
        // player.
        const std::string phone = "phone-" + std::to_string(++device);
        const int64_t start = now;
        Guest first = Login(phone);
        Guest last = c.returning ? Login(phone) : first;
        now += c.after;
        json fields = {{"user_id", last.id}};
        // The previous id wins over the connection column. With neither set, the field stays out
        // of the request, which is why this goes through Ask and not As.
        if (c.previous) {
            fields["connection_id"] = first.connection;
        } else if (c.connection) {
            fields["connection_id"] = *c.connection == "own" ? last.connection : *c.connection;
        }
        const json reply = Ask("heartbeat", fields);
        EXPECT_EQ(Code(reply), c.code) << reply;
        if (Code(reply) == "200") {
            // Even a request made with the previous id is answered with the newest one, so the
            // game learns the id it has to send from then on.
            EXPECT_EQ(reply["data"]["connection_id"], last.connection);
        }
        // The clock goes back so that each row starts from the same moment and the rows stay
        // independent of their order.
        now = start;
    }
}

TEST_F(GameServiceTest, TheDailyRewardIsOncePerDayAndMovesOnADay) {
    const Guest me = Login("phone-a");
    const json& rewards = data->Rule("/daily/rewards");
    const int64_t coins = lastLogin["coin"];
    // Type "0" takes the reward as it is, and type "1" further down takes it doubled after a
    // video. The first day pays the first row of the reward table.
    const json first = As(me, "reward/day/receive", {{"type", "0"}});
    ASSERT_EQ(Code(first), "200") << first;
    EXPECT_EQ(first["data"]["reward"], rewards[0]);
    EXPECT_EQ(first["data"]["current_coin"], coins + rewards[0]["count"].get<int64_t>());
    EXPECT_EQ(Code(As(me, "reward/day/receive", {{"type", "0"}})), "1");
    EXPECT_FALSE(As(me, "reward/day/info")["data"]["receive"].get<bool>());
    // This login refreshes lastLogin and makes the earlier connection id the previous one. The
    // test then logs in again on the next day and goes on with that guest.
    Login("phone-a");
    EXPECT_FALSE(lastLogin["dayRewardReceive"].get<bool>());

    now += 86400;
    const Guest later = Login("phone-a");
    EXPECT_TRUE(lastLogin["dayRewardReceive"].get<bool>());
    // Asking with a watch count of "0" reads the videos left without using one up, which is what
    // makes the difference of exactly one below meaningful.
    const int64_t videosBefore = As(later, "user/adlimit", {{"watch_times", "0"}})["data"]["ad_last"];
    const json doubled = As(later, "reward/day/receive", {{"type", "1"}});
    ASSERT_EQ(Code(doubled), "200");
    // The whole object is compared, so the second day must pay the table's second row with its
    // count times the factor, and no further field may appear in the reward.
    const json expected = {{"item_id", rewards[1]["item_id"]},
                           {"count", rewards[1]["count"].get<int64_t>() * data->Int("/daily/doubleFactor")}};
    EXPECT_EQ(doubled["data"]["reward"], expected);
    EXPECT_EQ(As(later, "user/adlimit", {{"watch_times", "0"}})["data"]["ad_last"], videosBefore - 1)
        << "the doubling video counts";
    // Two days were taken, one plain and one doubled, and both move the row on by one.
    EXPECT_EQ(As(later, "reward/day/info")["data"]["receive_days"], 2);
}

TEST_F(GameServiceTest, FreeCoinsWaitForTheirCoolDownAndVideosForTomorrow) {
    const Guest me = Login("phone-a");
    // Type "0" is the free grant with the cool-down, while "1" and "2" are the video grants used
    // below.
    const json free = Granting(me, "reward/freeCoin", {{"type", "0"}});
    ASSERT_EQ(Code(free), "200") << free;
    EXPECT_FALSE(free["data"]["receive"].get<bool>());
    EXPECT_EQ(free["data"]["reset_time"], data->Int("/freeCoin/cooldownSeconds"));
    EXPECT_EQ(Code(Granting(me, "reward/freeCoin", {{"type", "0"}})), "10");
    // Moves the clock by exactly the cool-down, so the grant must be open again at its last second
    // and not one later.
    now += data->Int("/freeCoin/cooldownSeconds");
    EXPECT_EQ(Code(Granting(me, "reward/freeCoin", {{"type", "0"}})), "200");

    // The full daily number of videos is still there, so the two free grants before it did not
    // count as videos.
    const int64_t perDay = data->Int("/video/perDay");
    for (int64_t i = 0; i < perDay; ++i) {
        ASSERT_EQ(Code(Granting(me, "reward/freeCoin", {{"type", "2"}})), "200") << "video " << i;
    }
    const int64_t cash = Me(me).cash;
    // The video after the last one is refused, and the cash is compared to show that a refusal
    // pays nothing.
    EXPECT_EQ(Code(Granting(me, "reward/freeCoin", {{"type", "2"}})), "10");
    EXPECT_EQ(Me(me).cash, cash);
    now += 86400;
    const int64_t coins = Me(me).coin;
    // The amount sent by the game is far above the limit, so the coins gained must be the
    // configured maximum. The new day has also refilled the videos.
    EXPECT_EQ(Code(Granting(me, "reward/freeCoin", {{"type", "1"}, {"video_coin", "999999"}})), "200");
    EXPECT_EQ(Me(me).coin, coins + data->Int("/video/coinMax")) << "video coins are capped";
}

TEST_F(GameServiceTest, TheLuckyBoxOpensOnceADayForItsCashPriceOrAVideo) {
    const Guest me = Login("phone-a");
    const int64_t cost = data->Int("/randomGift/cost");
    struct Case {
        const char* type;
        int64_t cashTaken;
    };
    // The video opening comes first and costs nothing, and the cash opening follows a day later
    // for the same player. He gets no extra cash here, so the starting record has to cover the
    // price.
    for (const Case c : {Case{"1", 0}, Case{"0", cost}}) {
        SCOPED_TRACE(c.type);
        const int64_t cash = Me(me).cash;
        const int64_t coins = Me(me).coin;
        ASSERT_TRUE(As(me, "chest/dayActive/info")["data"]["day_active"].get<bool>());
        // The request claims a price of "0" both times. For the cash opening the server must still
        // take its own price, so the sent number has no effect.
        const json open = Granting(me, "reward/random/receive", {{"type", c.type}, {"cost_cash", "0"}});
        ASSERT_EQ(Code(open), "200") << open;
        EXPECT_EQ(Me(me).cash, cash - c.cashTaken) << "the server's price, not the one sent";
        EXPECT_EQ(open["data"]["current_cash"], Me(me).cash);
        EXPECT_EQ(Me(me).coin, coins + data->Int("/randomGift/coin"));
        // The daily box is shown as used up after either kind of opening, and the second attempt
        // is refused whatever its type.
        EXPECT_FALSE(As(me, "chest/dayActive/info")["data"]["day_active"].get<bool>());
        EXPECT_EQ(Code(Granting(me, "reward/random/receive", {{"type", c.type}})), "1") << "once a day";
        now += 86400;
    }
}

// The fake partner answers a known key with an opaque text bound to the player; only such an answer is
// granted, each key once per player, and the key itself never reaches the claim.
TEST_F(GameServiceTest, ACdKeyIsGrantedOnlyForAnAnswerThePartnerGaveThisPlayerAndOncePerKey) {
    const Guest me = Login("phone-a");
    const Guest other = Login("phone-b");
    const auto redeem = [this](const Guest& guest, const char* key) {
        return As(guest, "partner/cdk/redeem", {{"cdkey", key}});
    };
    // An unknown key is refused by the partner step already, so no answer exists that could be
    // claimed.
    EXPECT_EQ(Code(redeem(me, "NO-SUCH-KEY")), "14");
    const json issued = redeem(me, "ARCHER2027");
    ASSERT_EQ(Code(issued), "200") << issued;
    const std::string answer = issued["data"]["answer"];
    EXPECT_EQ(answer.find("ARCHER2027"), std::string::npos) << "the answer does not carry the key";

    struct Case {
        const char* name;
        const Guest* guest;
        json fields;
        const char* code;
    };
    // A claim without an answer gets "9", and one whose answer was not given to this player gets
    // "14". The guests are held by pointer, so the table refers to the two logins above.
    const Case refused[] = {
        {"no answer", &me, json::object(), "9"},
        {"the native layer's refusal", &me, {{"cdk_answer", "false"}}, "14"},
        {"the key instead of an answer", &me, {{"cdk_answer", "ARCHER2027"}}, "14"},
        {"another player's answer", &other, {{"cdk_answer", answer}}, "14"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Each attempt has a fresh verification code, so the refusal concerns the answer. None of
        // these attempts spends the answer either: the same text is granted to its owner right
        // after the loop.
        EXPECT_EQ(Code(Granting(*c.guest, "kesta/cdk/reward", c.fields)), c.code);
    }
    const int64_t coins = Me(me).coin;
    const int64_t cash = Me(me).cash;
    const json granted = Granting(me, "kesta/cdk/reward", {{"cdk_answer", answer}});
    ASSERT_EQ(Code(granted), "200") << granted;
    EXPECT_EQ(granted["data"]["list"], data->Rule("/cdkRewards"));
    // The 1000 coins and 10 cash are written out here, so a change of the configured reward list
    // has to be followed in these two lines.
    EXPECT_EQ(Me(me).coin, coins + 1000);
    EXPECT_EQ(Me(me).cash, cash + 10);
    EXPECT_EQ(Code(Granting(me, "kesta/cdk/reward", {{"cdk_answer", answer}})), "1") << "an answer is spent";
    EXPECT_EQ(Code(redeem(me, "ARCHER2027")), "1") << "the partner refuses a key the player redeemed";
    EXPECT_EQ(Me(me).coin, coins + 1000);

    // Another key, and the same key for another player, redeem on their own.
    for (const auto& [guest, key] : {std::pair{&me, "WELCOMEBACK"}, std::pair{&other, "ARCHER2027"}}) {
        SCOPED_TRACE(key);
        // The key is marked as redeemed for one player, not for everybody: phone-b gets the key
        // that phone-a has used, with an answer of its own.
        const json next = redeem(*guest, key);
        ASSERT_EQ(Code(next), "200") << next;
        EXPECT_EQ(Code(Granting(*guest, "kesta/cdk/reward", {{"cdk_answer", next["data"]["answer"]}})),
                  "200");
    }
}

TEST_F(GameServiceTest, ThemedBoxesGiveTheOffersCoinsAndCountTheGuaranteeForEveryOffer) {
    const Guest me = Login("phone-a");
    server::Player player = Me(me);
    // Enough cash for both purchases, so that the test does not depend on the starting record.
    player.cash = 10000;
    store->Save(player);
    const json offers = As(me, "halloween/chest/info")["data"]["list"];
    ASSERT_EQ(offers.size(), 2u) << offers;
    const json& first = offers[0];
    const int64_t coins = Me(me).coin;
    // The first offer is a single box. The coins are read before it, and the offer's own gold is
    // what must be added.
    const json one = As(me, "halloween/chest/purchase", {{"id", first["id"]}});
    ASSERT_EQ(Code(one), "200") << one;
    EXPECT_EQ(Me(me).coin, coins + first["gold"].get<int64_t>()) << "the coins the buyer adds";
    EXPECT_EQ(Me(me).cash, 10000 - first["cost_cash"].get<int64_t>());
    // The second offer goes through the batch request and must bring five results in one reply.
    const json five = As(me, "chest/batch/box", {{"id", offers[1]["id"]}});
    ASSERT_EQ(Code(five), "200") << five;
    EXPECT_EQ(five["data"]["list"].size(), 5u);
    EXPECT_EQ(five["data"]["current_coin"], Me(me).coin);
    // One box and then five make six, and the offers both show the same 4 still to go. The counter
    // therefore belongs to the player and is shared by the offers, or the first offer would have
    // counted a single box.
    const json after = As(me, "halloween/chest/info");
    for (const json& offer : after["data"]["list"])
        EXPECT_EQ(offer["last_open_count"], 4) << "six boxes of either offer";
}

TEST_F(GameServiceTest, CardPacksAreTheShopsThreePacksSoldForTheirCash) {
    const Guest me = Login("phone-a");
    const json packs = As(me, "purchase/card/info")["data"];
    ASSERT_EQ(packs.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(packs[i]["id"], i + 1) << "the ids pick the picture and the box";
    server::Player player = Me(me);
    // The player gets exactly the price of the first pack. The purchase must succeed with nothing
    // to spare, leave 0 and make the second attempt fail.
    player.cash = packs[0]["cost_cash"].get<int64_t>();
    store->Save(player);
    const int64_t coins = Me(me).coin;
    const json bought = As(me, "purchase/card/purchase", {{"id", "1"}});
    ASSERT_EQ(Code(bought), "200") << bought;
    EXPECT_EQ(Me(me).cash, 0);
    EXPECT_EQ(bought["data"]["current_cash"], 0);
    // A pack gives its gold as a text and its price as a number, hence the conversion on this side
    // only.
    EXPECT_EQ(Me(me).coin, coins + std::stoll(packs[0]["gold"].get<std::string>()));
    EXPECT_NE(Code(As(me, "purchase/card/purchase", {{"id", "1"}})), "200") << "no cash left";
}

TEST_F(GameServiceTest, TheMysteryBronzeBoxOpensFreeThenByVideoThenCountsDownFromTheVideosAnswer) {
    const Guest me = Login("phone-a");
    // Asks for the shop anew on each call, so the value shown is that of the current clock. A shop
    // without a box of type 1 gives a null value, which the check on the first result catches.
    auto bronze = [&] {
        const json shop = As(me, "arcane/shop");
        for (const json& box : shop["data"]["boxesList"]["items"])
            if (box["boxType"] == 1) return box;
        return json();
    };
    const json box = bronze();
    ASSERT_TRUE(box.is_object());
    const json id = box["boxId"];
    // The cool-down has three kinds of value: 0 means the free opening is there, -1 that the video
    // opening is next, and a positive number the seconds until the next free one.
    EXPECT_EQ(box["coolDown"], 0) << "a new player's free opening is there";
    EXPECT_NE(Code(As(me, "arcane/buyBox", {{"box_id", id}, {"buy_way", "1"}})), "200") << "no video before the free one";
    ASSERT_EQ(Code(As(me, "arcane/buyBox", {{"box_id", id}, {"buy_way", "0"}})), "200");
    EXPECT_EQ(bronze()["coolDown"], -1);
    // The minute between the openings tells two rules apart. The wait runs from the free opening,
    // so the video's answer must be 60 seconds less than the full cool-down.
    now += 60;
    const json video = As(me, "arcane/buyBox", {{"box_id", id}, {"buy_way", "1"}});
    ASSERT_EQ(Code(video), "200") << video;
    const int64_t wait = video["data"]["reset_time"].get<int64_t>();
    EXPECT_EQ(wait, data->Rule("/mystery/boxes")[1]["freeCooldownSeconds"].get<int64_t>() - 60);
    EXPECT_EQ(bronze()["coolDown"], wait) << "the shop counts from where the answer said";
    // After the video both ways are closed until the wait is over, which the next two requests try
    // one after the other.
    EXPECT_NE(Code(As(me, "arcane/buyBox", {{"box_id", id}, {"buy_way", "1"}})), "200") << "one video opening";
    EXPECT_NE(Code(As(me, "arcane/buyBox", {{"box_id", id}, {"buy_way", "0"}})), "200");
    // At exactly the announced second the free opening is back.
    now += wait;
    EXPECT_EQ(bronze()["coolDown"], 0);
}

TEST_F(GameServiceTest, WheelsSpinForFreeOnceADayByVideoAfterACoolDownAndForCash) {
    const Guest me = Login("phone-a");
    // Type "1" is the free spin, "0" the spin after a video and "2" the paid one on the other
    // wheel. Each request names the wheel it was made for.
    const json lucky = {{"resource_id", std::to_string(data->Int("/wheel/resourceId"))}};
    json free = lucky;
    free["type"] = "1";
    json video = lucky;
    video["type"] = "0";
    json paid = {{"type", "2"}, {"resource_id", std::to_string(data->Int("/wheel/superResourceId"))}};

    const json spun = Granting(me, "spin", free);
    ASSERT_EQ(Code(spun), "200") << spun;
    // The reply gives the prize twice, as a place in the wheel's list and as the reward itself.
    // Both must name the same entry, since the place is what was drawn.
    const int64_t index = spun["data"]["index"];
    EXPECT_EQ(spun["data"]["reward"], data->Rule("/wheel/lucky/lists")[static_cast<size_t>(index)]);
    EXPECT_EQ(Code(Granting(me, "spin", free)), "1");
    EXPECT_EQ(As(me, "spin/info")["data"]["cost"], data->Int("/wheel/paidCost"));

    // The first video spin needs no wait, the one right after it is refused with "3", and the
    // cool-down opens it again at its last second.
    EXPECT_EQ(Code(Granting(me, "spin", video)), "200");
    EXPECT_EQ(Code(Granting(me, "spin", video)), "3");
    now += data->Int("/wheel/videoCooldownSeconds");
    EXPECT_EQ(Code(Granting(me, "spin", video)), "200");

    server::Player player = Me(me);
    // One cash short of the price: the spin must be refused with "2" and take nothing.
    player.cash = data->Int("/wheel/superCost") - 1;
    store->Save(player);
    EXPECT_EQ(Code(Granting(me, "spin", paid)), "2");
    EXPECT_EQ(Me(me).cash, player.cash) << "a refused spin costs nothing";
    // The older copy can be saved again because the refused spin in between changed nothing. After
    // a successful one, a new copy would be needed to keep its effects.
    player.cash = data->Int("/wheel/superCost");
    store->Save(player);
    const json super = Granting(me, "spin", paid);
    ASSERT_EQ(Code(super), "200");
    EXPECT_EQ(super["data"]["cost_cash"], data->Int("/wheel/superCost"));

    // Today's free spin is used up, and still the answer is "9" and not "1": the wheel's id is
    // checked before the daily limit.
    json stale = free;
    stale["resource_id"] = "77";
    EXPECT_EQ(Code(Granting(me, "spin", stale)), "9");
    now += 86400;
    EXPECT_EQ(Code(Granting(me, "spin", free)), "200") << "a new day's free spin";
}

// A test that compares runs (a window after its spin) fixes the server's random source.
TEST_F(GameServiceTest, ASeededServiceDrawsTheSamePrizesEveryRun) {
    const json paid = {{"type", "2"}, {"resource_id", std::to_string(data->Int("/wheel/superResourceId"))}};
    // Builds the whole server anew for a seed and returns the places drawn in twelve paid spins.
    // Every run follows the same steps, so the draws for the codes and the prizes come in the same
    // order.
    auto prizes = [&](uint32_t seed) {
        server::ServiceOptions options;
        options.seed = seed;
        // A fresh server: the same draws make the same codes, which a store issues once.
        service.reset();
        // The service was dropped first because it was built on the store that this line replaces.
        store = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
        Restart(options);
        const Guest me = Login("phone-a");
        server::Player player = Me(me);
        // Exactly the cash for twelve spins, so each one is paid for and none is refused.
        player.cash = 12 * data->Int("/wheel/superCost");
        store->Save(player);
        std::vector<int64_t> indices;
        for (int i = 0; i < 12; ++i) {
            const json spun = Granting(me, "spin", paid);
            EXPECT_EQ(Code(spun), "200") << spun;
            // A reply without a place adds -1, so the list still has twelve entries and the
            // comparison points at the run and not at a missing element.
            indices.push_back(spun["data"].value("index", int64_t{-1}));
        }
        return indices;
    };
    // Both expectations are fixed by the seeds, so they hold or fail the same way on each run.
    // After a change to the prize list or to the order of draws, seeds 105 and 106 must still lead
    // to different lists.
    const std::vector<int64_t> first = prizes(105);
    EXPECT_EQ(prizes(105), first);
    EXPECT_NE(prizes(106), first) << "another seed, other prizes";
}

TEST_F(GameServiceTest, HeadsAndFramesAreKeptOnlyWhenFreeOrUnlockedByTheGradesReached) {
    const Guest me = Login("phone-a");
    const int64_t grade = lastLogin["ladder_current"];
    // The ids are looked up in the login's own ladder rules: the head of the player's grade, and
    // the head and frame of the grade above. They start at -1, so a rule that is absent leaves a
    // value no rule has given.
    int64_t ownHead = -1, nextHead = -1, nextFrame = -1;
    for (const json& rule : lastLogin["ladder_rule"]) {
        if (rule["ladder_level"] == grade) ownHead = rule["head_id"];
        if (rule["ladder_level"] == grade + 1) {
            nextHead = rule["head_id"];
            nextFrame = rule["frame_id"];
        }
    }
    // Head 15 is kept without any grade in the table below, so the two looked-up heads must lie
    // above it for their cases to test the grades.
    ASSERT_GE(ownHead, 16);
    ASSERT_GE(nextHead, 16);
    struct Case {
        const char* path;
        const char* field;
        int64_t id;
        const char* code;
    };
    // The rows run in order on one player: two heads he may use, the next grade's head refused
    // with "7", then frame 0 kept and the next grade's frame refused.
    for (const Case& c : {Case{"head/image/upload", "head_id", 15, "200"},
                          Case{"head/image/upload", "head_id", ownHead, "200"},
                          Case{"head/image/upload", "head_id", nextHead, "7"},
                          Case{"user/frame/edit", "frame_id", 0, "200"},
                          Case{"user/frame/edit", "frame_id", nextFrame, "7"}}) {
        SCOPED_TRACE(testing::Message() << c.path << " " << c.id);
        const server::Player before = Me(me);
        EXPECT_EQ(Code(As(me, c.path, {{c.field, std::to_string(c.id)}})), c.code);
        const bool kept = std::string(c.code) == "200";
        // This is the id the player has after the request and has nothing to do with the fixture's
        // clock of the same name. It must be the sent id after a "200" and the one from before
        // otherwise.
        const int now = std::string(c.field) == "head_id" ? Me(me).headId : Me(me).frameId;
        const int was = std::string(c.field) == "head_id" ? before.headId : before.frameId;
        EXPECT_EQ(now, kept ? c.id : was);
    }
}

TEST_F(GameServiceTest, EquipmentIsBoughtOnceEquippedWhenOwnedAndUpgradedWithItsCardsAndCoins) {
    const Guest me = Login("phone-a");
    const server::CategoryInfo& bow = *data->Category(102);
    const int64_t coins = Me(me).coin;
    // Wearing a bow that is not owned is refused with "6". Buying an owned one again below gives
    // "7", as does buying a coin bow for cash.
    EXPECT_EQ(Code(As(me, "item/replace", {{"item_id", "102"}})), "6");
    ASSERT_EQ(Code(As(me, "item/unLock", {{"item_id", "102"}})), "200");
    EXPECT_EQ(Me(me).coin, coins - bow.price);
    EXPECT_EQ(Code(As(me, "item/unLock", {{"item_id", "102"}})), "7");
    EXPECT_EQ(Code(As(me, "purchase/equip_by_cash", {{"item_id", "103"}})), "7") << "normal bows cost coins";
    // An item can be named by its category, 102, or by its level id, 10201, which is the category
    // times 100 plus the level. The refused request above used the first form and this one uses
    // the second.
    ASSERT_EQ(Code(As(me, "item/replace", {{"item_id", "10201"}})), "200");
    const Guest again = Login("phone-a");
    // The login lists one item of each kind in wear. The bow's place changed and the other two
    // kept theirs.
    EXPECT_EQ(lastLogin["item_id"], (json{"10201", "20101", "30101"})) << "the new bow replaced the old one";

    const server::LevelCost& cost = *data->Level(10201);
    EXPECT_EQ(Code(As(again, "item/levelUp", {{"item_id", "102"}})), "8") << "no cards yet";
    server::OwnedItem item = *store->Item(Me(me).id, 102);
    // One card more than the step needs, so the upgrade must use up exactly the cost and leave 1
    // instead of resetting the count.
    item.exp = cost.expToNext + 1;
    store->PutItem(Me(me).id, item);
    const int64_t before = Me(me).coin;
    const json upgraded = As(again, "item/levelUp", {{"item_id", "102"}});
    ASSERT_EQ(Code(upgraded), "200") << upgraded;
    EXPECT_EQ(upgraded["data"]["current_coin"], before - cost.coinToNext);
    EXPECT_EQ(store->Item(Me(me).id, 102)->levelId, 10202);
    EXPECT_EQ(store->Item(Me(me).id, 102)->exp, 1);

    item = *store->Item(Me(me).id, 102);
    // The item is put at its highest level with plenty of cards, so the refusal can only come from
    // the missing next level.
    item.levelId = 10200 + bow.maxLevel;
    item.exp = 1000;
    store->PutItem(Me(me).id, item);
    EXPECT_EQ(Code(As(again, "item/levelUp", {{"item_id", "102"}})), "8") << "the last level";
}

TEST_F(GameServiceTest, StoreReceiptsAreCreditedOnlyAsSimulatedOnesAndOnlyOnce) {
    const Guest me = Login("phone-a");
    const std::string product = data->CashPacks().front().androidId;
    // Builds the receipt as a text holding JSON, which is one of the two forms the request takes.
    // The product is in it twice, outside as the identifier and inside the receipt.
    auto receipt = [&](const std::string& order, bool simulated) {
        return json{
            {"identifier", product},
            {"receipt", json{{"orderId", order}, {"productId", product}, {"simulated", simulated}}.dump()}};
    };
    EXPECT_EQ(Code(As(me, "purchase/cash", receipt("DESKTOP.1", true))), "14") << "test purchases are off";

    // The first option turns the simulated purchases on: the same receipt that was refused before
    // is credited after this. The player and his session are in the store and carry over.
    Restart({true});
    const int64_t cash = Me(me).cash;
    const json bought = As(me, "purchase/cash", receipt("DESKTOP.1", true));
    ASSERT_EQ(Code(bought), "200") << bought;
    // The first purchase of a pack pays twice its cash, so a pack of 60 would add 120.
    EXPECT_EQ(bought["data"]["current_cash"], cash + 2 * data->CashPacks().front().cash)
        << "the first buy doubles";
    EXPECT_TRUE(Me(me).payUser);
    EXPECT_EQ(Code(As(me, "purchase/cash", receipt("DESKTOP.1", true))), "13");
    EXPECT_EQ(Code(As(me, "purchase/cash", receipt("GPA.4711", false))), "14") << "a real receipt";
    // The identifier and the receipt's product differ here. Without this check, a receipt for the
    // cheapest pack could be presented for the dearest one.
    json otherProduct = receipt("DESKTOP.2", true);
    otherProduct["identifier"] = data->CashPacks().back().androidId;
    EXPECT_EQ(Code(As(me, "purchase/cash", otherProduct)), "14");
    EXPECT_EQ(Me(me).cash, bought["data"]["current_cash"].get<int64_t>());

    // The game embeds a receipt that is one JSON object as that object.
    json embedded = receipt("DESKTOP.3", true);
    // The same receipt as an object and no longer as text. It must be credited by the same rules,
    // this time once, because the pack's first purchase is behind the player.
    embedded["receipt"] = json::parse(embedded["receipt"].get<std::string>());
    const json second = As(me, "purchase/cash", embedded);
    ASSERT_EQ(Code(second), "200") << second;
    EXPECT_EQ(second["data"]["current_cash"],
              bought["data"]["current_cash"].get<int64_t>() + data->CashPacks().front().cash);
    EXPECT_EQ(Code(As(me, "purchase/cash", embedded)), "13");
    EXPECT_TRUE(log.Contains("was credited before"));
    EXPECT_FALSE(log.Contains("DESKTOP.3")) << "an order id redeems a purchase: the log names its digest";
    // The flag has to be the JSON value true. A text, even "yes", does not count as it.
    embedded["receipt"] = json{{"orderId", "DESKTOP.4"}, {"productId", product}, {"simulated", "yes"}};
    EXPECT_EQ(Code(As(me, "purchase/cash", embedded)), "14")
        << "a flag of another kind is no simulated receipt";
}

TEST_F(GameServiceTest, EquipmentSellsAsARareCardForCashAndAsStoreProductsOfItsKindAndQuality) {
    Restart({true});
    const Guest me = Login("phone-a");
    // Categories of a kind share their hundreds, so an id divided by 100 gives 1 for a bow. A
    // quality without a bow gives 0, and the product of the three checked below is 0 as soon as
    // one is lacking.
    auto firstBow = [&](int quality) {
        for (int id : data->CategoriesOfQuality(quality))
            if (id / 100 == 1) return id;
        return 0;
    };
    const int rare = firstBow(2), epic = firstBow(3), legend = firstBow(4);
    ASSERT_NE(rare * epic * legend, 0);
    // An item not owned counts as -1, which keeps it apart from an owned one with 0 cards.
    auto card = [&](int id) {
        const std::optional<server::OwnedItem> item = store->Item(Me(me).id, id);
        return item ? item->exp : -1;
    };

    auto setCash = [&](int64_t cash) {
        server::Player player = Me(me);
        player.cash = cash;
        store->Save(player);
    };
    // The price is 50: 99 leaves 49, which no longer buys one, and exactly 50 does. The two
    // amounts test both sides of the limit.
    setCash(99);
    const json bought = As(me, "purchase/equip_by_cash", {{"item_id", std::to_string(rare)}});
    ASSERT_EQ(Code(bought), "200") << bought;
    EXPECT_EQ(bought["data"]["current_cash"], 49);
    EXPECT_EQ(card(rare), 1);
    EXPECT_NE(Code(As(me, "purchase/equip_by_cash", {{"item_id", std::to_string(rare)}})), "200") << "49 is short";
    setCash(50);
    ASSERT_EQ(Code(As(me, "purchase/equip_by_cash", {{"item_id", std::to_string(rare)}})), "200");
    EXPECT_EQ(card(rare), 2) << "an owned one gets one more card";
    // The player has no cash left here, yet the answer is "7": this quality is not sold for cash
    // at all.
    EXPECT_EQ(Code(As(me, "purchase/equip_by_cash", {{"item_id", std::to_string(epic)}})), "7");

    // The request names the product paid for and the item wanted, and the service has to check
    // that the two fit together.
    auto buy = [&](const std::string& order, const std::string& product, int item) {
        return As(me, "purchase/cash",
                  {{"identifier", product},
                   {"item_id", std::to_string(item)},
                   {"receipt", json{{"orderId", order}, {"productId", product}, {"simulated", true}}}});
    };
    // The product's name and the quality do not match by word: LegendBow delivers quality 3, and
    // EpicBow below delivers quality 4. Swapping them to fit the local names would make these
    // purchases fail.
    ASSERT_EQ(Code(buy("DESKTOP.20", game::ProjectConst::LegendBow, epic)), "200");
    EXPECT_EQ(card(epic), 1);
    // The repeated order adds no card. The next order for the same item does, which brings the
    // count to 2.
    EXPECT_EQ(Code(buy("DESKTOP.20", game::ProjectConst::LegendBow, epic)), "13");
    ASSERT_EQ(Code(buy("DESKTOP.21", game::ProjectConst::LegendBow, epic)), "200");
    EXPECT_EQ(card(epic), 2);
    ASSERT_EQ(Code(buy("DESKTOP.22", game::ProjectConst::EpicBow, legend)), "200");
    EXPECT_EQ(card(legend), 1);
    // A quality 3 bow for the quality 4 product, and a bow for an arrow product: each request
    // breaks one of the two rules, kind and quality.
    EXPECT_EQ(Code(buy("DESKTOP.23", game::ProjectConst::EpicBow, epic)), "14") << "another quality";
    EXPECT_EQ(Code(buy("DESKTOP.24", game::ProjectConst::EpicArrow, legend)), "14") << "another kind";
    EXPECT_EQ(card(epic), 2);
}

TEST_F(GameServiceTest, TheCashShopRemembersEachPacksFirstPurchaseAndTheRemoveAdsProduct) {
    Restart({true});
    const Guest me = Login("phone-a");
    const std::string ads = data->Text("/cashShop/removeAds");
    auto buy = [&](const std::string& order, const std::string& product) {
        return As(me, "purchase/cash",
                  {{"identifier", product},
                   {"receipt", json{{"orderId", order}, {"productId", product}, {"simulated", true}}}});
    };
    // The state comes as one row per cash pack. Whether remove-ads was bought is read from the
    // first row.
    auto state = [&] { return As(me, "purchase/information", {{"restore", "true"}})["data"]; };
    json packs = state();
    ASSERT_EQ(packs.size(), data->CashPacks().size());
    for (const json& pack : packs) EXPECT_TRUE(pack["is_double"].get<bool>());
    EXPECT_FALSE(packs[0]["restore_status"].get<bool>());

    const int64_t cash = Me(me).cash;
    const json adsBought = buy("DESKTOP.7", ads);
    ASSERT_EQ(Code(adsBought), "200") << adsBought;
    EXPECT_EQ(adsBought["data"]["current_cash"], cash) << "remove-ads grants no cash";
    EXPECT_EQ(Code(buy("DESKTOP.7", ads)), "13");
    const server::CashPackInfo& second = data->CashPacks()[1];
    // Remove-ads was bought before and did not use up the doubling of a pack, so this first pack
    // purchase still pays double.
    ASSERT_EQ(Code(buy("DESKTOP.8", second.androidId)), "200");
    EXPECT_EQ(Me(me).cash, cash + 2 * second.cash);

    packs = state();
    EXPECT_TRUE(packs[0]["restore_status"].get<bool>());
    // The doubling is kept for each pack on its own: just the pack at index 1 has lost it.
    for (size_t i = 0; i < packs.size(); ++i) EXPECT_EQ(packs[i]["is_double"].get<bool>(), i != 1) << i;
    ASSERT_EQ(Code(buy("DESKTOP.9", second.androidId)), "200");
    // Twice the pack's cash from the first purchase and once from the second make three times in
    // all.
    EXPECT_EQ(Me(me).cash, cash + 3 * second.cash) << "once doubled";
}

TEST_F(GameServiceTest, TheCareerBonusIsAPurchaseOfItsOwnCreditedOncePerOrderThatOpensTheClaims) {
    Restart({true});
    const std::string product = data->Text("/mystery/bonusProduct");
    const json& row = data->Rule("/mystery/bonus")[0];
    // The claims below rely on the first bonus row being of this kind, with a target that SetLevel
    // can meet and a reward that is added to the coins. The two checks stop the test if the table
    // is reordered.
    ASSERT_EQ(row["targetType"], 0);
    ASSERT_EQ(row["itemId"], 800);
    // Through the store's own verification and through the partner channel's.
    struct Road {
        const char* device;
        const char* path;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        json (*body)(const std::string& product, const std::string& order);
    };
    // Each road has its own device and so its own player, because the career bonus bought on the
    // first would already be there for the second.
    const Road roads[] = {
        {"phone-a", "purchase/cash",
         [](const std::string& p, const std::string& order) {
             return json{{"identifier", p},
                         {"receipt", json{{"orderId", order}, {"productId", p}, {"simulated", true}}.dump()}};
         }},
        {"phone-b", "kesta/purchase",
         [](const std::string& p, const std::string& order) {
             return json{{"identifier", p}, {"order_id", order}};
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.path);
        const Guest me = Login(road.device);
        // Puts the player at the level the row asks for, so that from here on the missing purchase
        // is what keeps the claim closed.
        store->SetLevel(Me(me).id, {row["targetNum"].get<int>(), 2});
        auto shop = [&] { return As(me, "arcane/shop")["data"]["bonusList"]; };
        auto claim = [&] {
            return As(me, "arcane/receiveBonus", {{"bonus_id", std::to_string(row["id"].get<int>())}});
        };
        // An ordinary pack makes him a paying player first. The bonus must still count as not
        // bought, so it cannot be derived from that flag.
        ASSERT_EQ(Code(As(me, "purchase/cash",
                          {{"identifier", data->CashPacks().front().androidId},
                           {"receipt", json{{"orderId", std::string(road.device) + ".pack"},
                                            {"productId", data->CashPacks().front().androidId},
                                            {"simulated", true}}}})),
                  "200");
        EXPECT_TRUE(Me(me).payUser);
        EXPECT_FALSE(shop()["isBuy"].get<bool>()) << "a paying player has not bought the career bonus";
        // The row has status 1 while it is unclaimed, and 2 after the claim. Reaching the target
        // without the purchase does not open it.
        EXPECT_EQ(shop()["items"][0]["status"], 1);
        EXPECT_EQ(Code(claim()), "10");

        // The order id contains the device, so the two roads do not meet in the record of credited
        // orders.
        const std::string order = std::string("DESKTOP.") + road.device + ".bonus";
        const int64_t cash = Me(me).cash, coin = Me(me).coin;
        const json bought = As(me, road.path, road.body(product, order));
        ASSERT_EQ(Code(bought), "200") << bought;
        EXPECT_EQ(bought["data"]["current_cash"], cash) << "no currency";
        EXPECT_EQ(bought["data"]["current_coin"], coin);
        // The same order again is refused on either road, and the bonus stays bought.
        EXPECT_EQ(Code(As(me, road.path, road.body(product, order))), "13") << "one order is credited once";
        EXPECT_TRUE(shop()["isBuy"].get<bool>());

        const json claimed = claim();
        ASSERT_EQ(Code(claimed), "200") << claimed;
        EXPECT_EQ(claimed["data"]["item_id"], 800);
        // The coins are compared with the amount before the purchase, so the row's amount must be
        // all that the purchase and the claim added together.
        EXPECT_EQ(claimed["data"]["current_coin"], coin + row["amount"].get<int64_t>());
        EXPECT_EQ(shop()["items"][0]["status"], 2);
        EXPECT_EQ(Code(claim()), "10") << "claimed once";
    }
}

TEST_F(GameServiceTest, MailIsReadAndItsAttachmentTakenOnceAndNotDeletedUntilTaken) {
    const Guest me = Login("phone-a");
    const json list = As(me, "email/info")["data"]["list"];
    ASSERT_EQ(list.size(), 1u);
    const std::string id = list[0]["id"];
    EXPECT_FALSE(list[0]["have_read"].get<bool>());
    EXPECT_TRUE(list[0]["have_attachment"].get<bool>());

    EXPECT_EQ(Code(As(me, "email/read", {{"read_list", id}})), "200");
    // The deletion answers "200" although the mail stays. The game has to read the list again to
    // learn what is left.
    EXPECT_EQ(Code(As(me, "email/delete", {{"delete_list", id}})), "200");
    ASSERT_EQ(As(me, "email/info")["data"]["list"].size(), 1u) << "the attachment keeps the mail";
    EXPECT_TRUE(As(me, "email/info")["data"]["list"][0]["have_read"].get<bool>());

    const int64_t cash = Me(me).cash;
    const json taken = As(me, "email/receive", {{"receive_list", id}});
    ASSERT_EQ(Code(taken), "200");
    EXPECT_GT(taken["data"]["current_cash"].get<int64_t>(), cash);
    // Taking the attachment again pays nothing more, and the reply shows the same cash as the
    // first time.
    const json twice = As(me, "email/receive", {{"receive_list", id}});
    EXPECT_EQ(twice["data"]["current_cash"], taken["data"]["current_cash"]);
    // With the attachment gone, the same deletion now removes the mail.
    EXPECT_EQ(Code(As(me, "email/delete", {{"delete_list", id}})), "200");
    EXPECT_TRUE(As(me, "email/info")["data"]["list"].empty());
    // A list with one entry that is not a number is refused as a whole.
    EXPECT_EQ(Code(As(me, "email/read", {{"read_list", "1,x"}})), "9");
}

TEST_F(GameServiceTest, CareerProgressKeepsTheBestStarsAndAWinOpensTheNextLevel) {
    const Guest me = Login("phone-a");
    // Reports a result the way the game does, with the numbers as texts and one mission for each
    // star. No stars mean a lost level.
    auto finish = [&](int level, int stars) {
        json missions = json::array();
        for (int i = 1; i <= stars; ++i) missions.push_back(i);
        return Code(As(me, "checkpoint/finished",
                       {{"passedLevel", std::to_string(level)},
                        {"passedStar", std::to_string(stars)},
                        {"mission", missions}}));
    };
    auto progress = [&] { return As(me, "checkpoint/info", {{"type", "0"}})["data"].get<std::string>(); };
    EXPECT_EQ(finish(1, 2), "200");
    // Behind the exclamation mark the progress lists level and stars in pairs. Winning level 1
    // with 2 stars gives "1,2" and opens level 2 as "2,0".
    EXPECT_EQ(progress(), "2!1,2;2,0");
    EXPECT_EQ(finish(1, 1), "200");
    EXPECT_EQ(progress(), "2!1,2;2,0") << "a worse result keeps the stars";
    EXPECT_EQ(finish(2, 0), "200");
    EXPECT_EQ(progress(), "2!1,2;2,0") << "a lost level opens nothing";
    // A result for a level the player had not opened by winning is taken when it is the next one.
    // It adds level 3 without stars and opens nothing behind it.
    EXPECT_EQ(finish(3, 0), "200") << "the map opened it by video";
    EXPECT_EQ(progress(), "3!1,2;2,0;3,0") << "lost, but open";
    EXPECT_EQ(finish(3, 1), "200");
    // The newest level is 4 at this point, so a result for 9 is refused and the progress below
    // shows no trace of it.
    EXPECT_EQ(finish(9, 3), "9") << "far past the newest level";
    EXPECT_EQ(progress(), "4!1,2;2,0;3,1;4,0");
    // The sum over the levels: 2 + 0 + 1 + 0 = 3.
    EXPECT_EQ(As(me, "star/info", {{"type", "0"}})["data"]["star"], 3);

    // The upload is merged level by level, taking the higher star count: level 1 keeps 2 over 1,
    // level 2 takes 3 over 0, level 3 keeps 1 over 0, and level 5 is new.
    EXPECT_EQ(Code(As(me, "checkpoint/upload", {{"type", "0"}, {"data", "4!1,1;2,3;3,0;4,0;5,0"}})), "200");
    EXPECT_EQ(progress(), "4!1,2;2,3;3,1;4,0;5,0") << "merged: the better stars of either side";
    // Level 5 is the next one the player may open; nothing after it, and no more than three stars.
    for (const char* bad : {"x", "1!", "1!1", "1!1,4", "1!1,0;1,2", "241!1,0", "1!0,0", "-1!1,0", "1!1,0;",
                            "240!1,3", "6!1,0", "4!1,0;6,0", "5!1,0;240,3", "4!1,-1", "4!1,9"}) {
        EXPECT_EQ(Code(As(me, "checkpoint/upload", {{"type", "0"}, {"data", bad}})), "9") << bad;
    }
    // Several of the refused texts begin with valid pairs. The unchanged progress shows that an
    // upload is taken whole or not at all.
    EXPECT_EQ(progress(), "4!1,2;2,3;3,1;4,0;5,0");
}

TEST_F(GameServiceTest, WonBoxesFillTheSlotsUnlockOneAtATimeAndOpenWhenReadyOrForCash) {
    const Guest me = Login("phone-a");
    auto win = [&] {
        return Granting(me, "battle/result/upload",
                        {{"round", "3"}, {"match_id", "1"}, {"result", "true"}, {"record", {{"win", "6"}}}});
    };
    const int64_t slots = data->Int("/boxes/slots");
    // Each win puts its box into the next free slot, counted from 1, until all are in use.
    for (int64_t i = 1; i <= slots; ++i) EXPECT_EQ(win()["data"]["box_position"], i);
    // The win after that still brings a box, at position 0. It counts in the total but has no
    // slot.
    const json extra = win();
    EXPECT_EQ(extra["data"]["box_position"], 0) << "no slot left: the box waits for the quick opening";
    EXPECT_EQ(extra["data"]["box_count"], slots + 1);

    // A box that has not started its unlocking cannot be opened and gives "3". An empty slot gives
    // "16" further down.
    EXPECT_EQ(Code(As(me, "chest/unlock/reward", {{"position_id", "1"}})), "3");
    ASSERT_EQ(Code(As(me, "chest/coolDown", {{"position", "1"}})), "200");
    EXPECT_EQ(Code(As(me, "chest/coolDown", {{"position", "2"}})), "7") << "one unlocks at a time";
    // The first entry of the list is position 1. Its remaining time is read from the reply, and
    // the clock moves by exactly that much.
    const json slot = As(me, "chest/info")["data"]["box"][0];
    now += slot["coolDown"].get<int64_t>();
    EXPECT_EQ(Code(As(me, "chest/unlock/reward", {{"position_id", "1"}})), "200");
    EXPECT_EQ(Code(As(me, "chest/unlock/reward", {{"position_id", "1"}})), "16");

    server::Player player = Me(me);
    player.cash = 1000;
    store->Save(player);
    // The price and the box id come from the win's reply and are sent back as the game would. The
    // opening must cost just what was announced.
    const int64_t price = extra["data"]["cost_cash"];
    const json quick = Granting(me, "box/unlock/atOnce",
                                {{"cash", std::to_string(price)},
                                 {"chest_id", std::to_string(extra["data"]["box_id"].get<int64_t>())}});
    ASSERT_EQ(Code(quick), "200") << quick;
    EXPECT_EQ(quick["data"]["current_cash"], 1000 - price);
}

TEST_F(GameServiceTest, TheCareerRecordCountsMatchesAndThisWeeksWinningsAndResetsForCash) {
    const Guest me = Login("phone-a");
    auto play = [&](const char* result) {
        return Code(
            Granting(me, "battle/result/upload",
                     {{"round", "3"}, {"match_id", "1"}, {"result", result}, {"record", {{"win", "6"}}}}));
    };
    // The matches are played in arena 1, so its prize is what each win adds to the week.
    const int64_t prize = (*data->Row("/arenas", "id", 1))["price"];
    ASSERT_EQ(play("true"), "200");
    ASSERT_EQ(play("true"), "200");
    ASSERT_EQ(play("false"), "200");
    json career = As(me, "career/info")["data"];
    EXPECT_EQ(career["record"], "2-1");
    // Two wins out of three are 66.6 percent, and the rate is cut off and not rounded up to 67.
    EXPECT_EQ(career["rate"], "66%");
    EXPECT_EQ(career["weekly_win"], 2 * prize);
    EXPECT_FALSE(career["empty"].get<bool>());
    EXPECT_EQ(career["guest_id"], me.id);

    // Seven days lead into another week whatever weekday the clock starts on.
    now += 7 * 86400;
    EXPECT_EQ(As(me, "career/info")["data"]["weekly_win"], 0) << "a new week";
    server::Player player = Me(me);
    // Exactly the price of the reset, so a paid reset has to leave 0.
    player.cash = data->Int("/career/resetCash");
    store->Save(player);
    const json reset = As(me, "career/reset");
    ASSERT_EQ(Code(reset), "200") << reset;
    EXPECT_EQ(reset["data"]["record"], "0-0");
    EXPECT_TRUE(reset["data"]["empty"].get<bool>());
    EXPECT_EQ(Me(me).cash, 0);
    // The player has no cash either, but the answer names the empty record and not the missing
    // cash.
    EXPECT_EQ(Code(As(me, "career/reset")), "10") << "nothing left to reset";
}

TEST_F(GameServiceTest, AnAsymmetricMatchIsSettledOnceInItsArenaAndAWinTakesBothStakes) {
    Login("phone-a");
    EXPECT_FALSE(lastLogin["asymmetric"].get<bool>()) << "a normal server's players play the normal arenas";
    // The option belongs to the service, so the server must be started with it. The player logging
    // in afterwards is told that he plays the asymmetric arenas.
    server::ServiceOptions grouped;
    grouped.asymmetric = true;
    Restart(grouped);
    const Guest me = Login("phone-b");
    EXPECT_TRUE(lastLogin["asymmetric"].get<bool>());
    const json& arenas = data->Rule("/asymmetricArenas");
    auto settle = [&](int arena, const char* result) {
        return Granting(me, "asymmetric/settle",
                        {{"round", "3"},
                         {"match_id", std::to_string(arena)},
                         {"result", result},
                         {"record", {{"win", "6"}}}});
    };
    EXPECT_EQ(Code(settle(2, "true")), "9") << "no match was made";

    const json match = As(me, "asymmetric/match", {{"field", "2"}});
    ASSERT_EQ(Code(match), "200") << match;
    // A reference into the match reply, which has to stay alive as long as the opponent's values
    // are used below.
    const json& opp = match["data"]["opp_info"];
    // The reply names no arena for the opponent. His box leads back to one, and the stake must be
    // the one of that same arena.
    const auto from = std::find_if(arenas.begin(), arenas.end(),
                                   [&](const json& a) { return a["box_id"] == opp["box_id"]; });
    ASSERT_NE(from, arenas.end()) << "the opponent stakes an arena's box";
    EXPECT_EQ((*from)["bet_coin"], opp["bet_coin"]) << "with that arena's stake";
    EXPECT_LE(std::abs((*from)["id"].get<int>() - 2), 1) << "a neighbouring arena";

    // The refused settlement leaves the match open: the one for the right arena succeeds right
    // after it.
    EXPECT_EQ(Code(settle(3, "true")), "9") << "the match was made in another arena";
    // Read after the match was made. A win adds both stakes to this amount, the one of arena 2 and
    // the opponent's, which may come from arena 1, 2 or 3.
    const int64_t before = Me(me).coin;
    const json won = settle(2, "true");
    ASSERT_EQ(Code(won), "200") << won;
    const int64_t pot = (*data->Row("/asymmetricArenas", "id", 2))["bet_coin"].get<int64_t>() +
                        opp["bet_coin"].get<int64_t>();
    EXPECT_EQ(Me(me).coin, before + pot) << "the fee and the opponent's stake";
    EXPECT_EQ(won["data"]["current_coin"], before + pot);
    EXPECT_EQ(won["data"]["box_quality"], (*data->Row("/asymmetricBoxes", "id", 12))["quality"]);
    EXPECT_EQ(Code(settle(2, "true")), "9") << "settled once";

    ASSERT_EQ(Code(As(me, "asymmetric/match", {{"field", "2"}})), "200");
    const json lost = settle(2, "false");
    ASSERT_EQ(Code(lost), "200") << lost;
    // The second match and its loss leave the coins where the win had put them. Making a match
    // therefore takes no coins in this request, and a loss takes none either.
    EXPECT_EQ(Me(me).coin, before + pot) << "a loss pays nothing";
    EXPECT_EQ(lost["data"]["box_quality"], 0);
    EXPECT_EQ(Me(me).losses, 1);
}

TEST_F(GameServiceTest, RankingsListThePlayersWithTheirPlacesAsTextAndThisWeeksWinnings) {
    const Guest me = Login("phone-a");
    const Guest other = Login("phone-b");
    const int64_t prize = (*data->Row("/arenas", "id", 1))["price"];
    // One win for the second player sets the order: he must come first although he logged in
    // later.
    ASSERT_EQ(
        Code(Granting(other, "battle/result/upload",
                      {{"round", "3"}, {"match_id", "1"}, {"result", "true"}, {"record", {{"win", "6"}}}})),
        "200");

    const json ranking = As(me, "rank/info", {{"type", "1"}})["data"];
    // Players without a win are listed too, here with the second place and no gold.
    ASSERT_EQ(ranking["week"].size(), 2u);
    EXPECT_EQ(ranking["week"][0]["user_id"], other.id) << "ordered by wins";
    EXPECT_EQ(ranking["week"][0]["rank"], "1");
    EXPECT_EQ(ranking["week"][0]["gold"], prize);
    EXPECT_EQ(ranking["week"][1]["rank"], "2");
    EXPECT_EQ(ranking["current_rank"], "2");
    EXPECT_EQ(ranking["gold"], 0);
    EXPECT_TRUE(ranking["last_week"].empty());
    EXPECT_EQ(ranking["reward"].size(), 7u);

    const json ladder = As(me, "ladder/rank", {{"type", "checkout"}})["data"];
    EXPECT_EQ(ladder["ladder_info"]["user_id"], me.id);
    // The ladder gives the place as a number, whereas the ranking above gives it as text. Place 2
    // is the row at index 1.
    EXPECT_EQ(ladder["ladder_info"]["rank_current"], 2);
    EXPECT_EQ(ladder["ladder_info"]["ladder_status"], 1) << "the group stays";
    EXPECT_EQ(ladder["rank"][1]["user_id"], me.id) << "the own row at place rank_current";
    EXPECT_NE(Code(As(me, "ladder/rank", {{"type", "weekly"}})), "200");
}

TEST_F(GameServiceTest, TheWifiSettlementMovesTheBetAtMostWhatTheLoserHas) {
    const Guest host = Login("host");
    const Guest guest = Login("guest");
    server::Player poor = Me(guest);
    // The loser has 30 coins and the bet is 500, so 30 move: he ends at 0 and not below it, and
    // the winner gets 30 and not 500.
    poor.coin = 30;
    store->Save(poor);
    const json settled =
        Granting(host, "upload/wifpvp/coin",
                 {{"winner_id", host.id}, {"lose_id", guest.id}, {"bet", "500"}, {"version", "2"}});
    ASSERT_EQ(Code(settled), "200") << settled;
    EXPECT_EQ(Me(guest).coin, 0);
    EXPECT_EQ(Me(host).coin, data->Start()["coin"].get<int64_t>() + 30);
    // The host is neither the winner nor the loser here, and the request is refused with "9"
    // before any coins are looked at.
    const Guest third = Login("third");
    EXPECT_EQ(Code(Granting(host, "upload/wifpvp/coin",
                            {{"winner_id", third.id}, {"lose_id", guest.id}, {"bet", "5"}})),
              "9")
        << "the host settles only its own match";
}

TEST_F(GameServiceTest, AChallengesResultIsKeptWithItWhenItsScoreAndResultAgree) {
    const Guest sharer = Login("sharer");
    const Guest challenger = Login("challenger");
    const json shared = As(sharer, "upload/challenge/info", {{"data", {{"grades", json::array()}}}});
    ASSERT_EQ(Code(shared), "200") << shared;
    const std::string id = shared["data"]["challenge_id"];
    struct Case {
        const char* name;
        std::string challenge;
        json data;
        bool kept;
    };
    // The score is the challenger's points first, then the sharer's. "2:0" agrees with result 1,
    // "1:1" with 2 and "0:2" with 0. The second row sends its data as a text holding JSON, which
    // must be taken like the object itself.
    const std::vector<Case> cases = {
        {"a draw", id, {{"result", 2}, {"score", "1:1"}, {"grades", json::array()}}, true},
        {"a win as text", id, json(json({{"result", 1}, {"score", "2:0"}}).dump()), true},
        {"no such challenge", "999", {{"result", 0}, {"score", "0:2"}}, false},
        {"result against the score", id, {{"result", 1}, {"score", "0:2"}}, false},
        {"score not set points", id, {{"result", 2}, {"score", "1:1:1"}}, false},
        {"no result", id, {{"score", "1:0"}}, false},
        {"not an object", id, json::array({1, 2}), false},
    };
    size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json reply =
            As(challenger, "upload/challenge/result", {{"challenge_id", c.challenge}, {"data", c.data}});
        EXPECT_EQ(Code(reply) == "200", c.kept) << reply;
        // Counts the rows that should be kept, which is two, so the stored list can be compared
        // without a number to keep in step with the table.
        kept += c.kept;
    }
    const auto results = store->ChallengeResults(std::stoll(id));
    ASSERT_EQ(results.size(), kept);
    // The results are stored under the challenger who sent them, although the challenge belongs to
    // the sharer.
    EXPECT_EQ(results[0].player, Me(challenger).id);
    EXPECT_EQ(results[0].result, 2);
    EXPECT_EQ(results[0].score, "1:1");
    EXPECT_EQ(json::parse(results[0].record).at("grades"), json::array());
    EXPECT_EQ(results[1].score, "2:0");
}

TEST_F(GameServiceTest, TheChallengeHistoryListsThePlayersOutcomesNewestFirstWithTheSharersShotsAndTheRates) {
    const Guest sharer = Login("sharer");
    const Guest challenger = Login("challenger");
    const json nine = {{"valid", true}, {"result", 9}};
    const json theirs = json::array({json::array({nine, nullptr})});
    const json shared = As(sharer, "upload/challenge/info",
                           {{"data", {{"opp_info", {{"user_name", "Robin"}, {"head", 3}}}, {"grades", theirs}}}});
    ASSERT_EQ(Code(shared), "200") << shared;
    const std::string id = shared["data"]["challenge_id"];
    // A history without a match gives "0%" for the rate, so the division by the number of matches
    // must not take place at zero.
    const json empty = As(challenger, "challenge/career", json::object());
    ASSERT_EQ(Code(empty), "200") << empty;
    EXPECT_EQ(empty["data"]["info"], json::array());
    EXPECT_EQ(empty["data"]["total"], "0");
    EXPECT_EQ(empty["data"]["win"], "0%");
    const json ten = {{"valid", true}, {"result", 10}};
    const json mine = json::array({json::array({ten, nullptr})});
    // The three are sent as a loss, a win and a draw, and must come back as draw, win and loss.
    // The clock does not move between them, so the order cannot come from the time alone.
    for (const json& outcome : {json{{"result", 0}, {"score", "1:2"}, {"grades", mine}},
                                json{{"result", 1}, {"score", "2:0"}, {"grades", mine}},
                                json{{"result", 2}, {"score", "1:1"}, {"grades", mine}}}) {
        ASSERT_EQ(Code(As(challenger, "upload/challenge/result", {{"challenge_id", id}, {"data", outcome}})), "200");
    }
    const json reply = As(challenger, "challenge/career", json::object());
    ASSERT_EQ(Code(reply), "200") << reply;
    const json& data = reply["data"];
    EXPECT_EQ(data["total"], "3");
    // One of three is 33.3 percent, cut off to 33 for each outcome, so the three rates add up to
    // 99.
    EXPECT_EQ(data["win"], "33%");
    EXPECT_EQ(data["lose"], "33%");
    EXPECT_EQ(data["drawn"], "33%");
    ASSERT_EQ(data["info"].size(), 3u);
    EXPECT_EQ(data["info"][0]["score"], "1:1") << "the newest first";
    EXPECT_EQ(data["info"][2]["result"], 0);
    EXPECT_EQ(data["info"][0]["opp_info"]["user_name"], "Robin");
    // Both sides' shots are in one entry: the sharer's come from the shared challenge and the
    // challenger's from his own result.
    EXPECT_EQ(data["info"][0]["opp_grades"], theirs);
    EXPECT_EQ(data["info"][0]["self_grades"], mine);
    EXPECT_EQ(data["info"][0]["created_at"].get<std::string>().size(), 10u) << "a day, YYYY-MM-DD";
    EXPECT_EQ(As(sharer, "challenge/career", json::object())["data"]["total"], "0") << "the sharer played none";
}

TEST_F(GameServiceTest, ACountryChangeIsFreeAsOftenAsTheStartSaysThenCostsCash) {
    const Guest me = Login("phone-a");
    const int64_t free = data->Start()["freeCountryChanges"];
    // Sending the same country again uses up a free change as well. The lower-case "fr" is stored
    // as "FR", which the check after the refusal shows.
    for (int64_t i = 0; i < free; ++i) EXPECT_EQ(Code(As(me, "country/replace", {{"country", "fr"}})), "200");
    server::Player player = Me(me);
    player.cash = data->Int("/countryChangeCash") - 1;
    store->Save(player);
    EXPECT_EQ(Code(As(me, "country/replace", {{"country", "IT"}})), "2");
    EXPECT_EQ(Me(me).country, "FR");
    // The cash is still one short, yet the answer is "9" and not "2": the form of the country is
    // checked before its price.
    EXPECT_EQ(Code(As(me, "country/replace", {{"country", "I1"}})), "9");
}

TEST_F(GameServiceTest, AVerificationCodeExpiresWithItsLifetime) {
    const Guest me = Login("phone-a");
    const std::string code = As(me, "verificationCode")["data"]["code"];
    // One second past the lifetime.
    now += data->Settings().codeLifetimeSeconds + 1;
    const Guest later = Login("phone-a");  // a login drops the codes past their lifetime
    EXPECT_EQ(Code(As(later, "reward/freeCoin", {{"type", "0"}, {"code", code}})), "14");
}

TEST_F(GameServiceTest, StoreOffersSellTheirPacksOncePerOrderWithinTheRoundsLimit) {
    Restart({true});
    const Guest me = Login("phone-a");
    const json listed = As(me, "purchase/activity/info", json::object());
    ASSERT_EQ(Code(listed), "200") << listed;
    const json& offers = listed["data"]["list"];
    ASSERT_EQ(offers.size(), 3u);
    // A copy, because the list is asked for again later and this offer is no longer in it then.
    const json special = offers[1];
    EXPECT_EQ(special["frame"], 2);
    // 48 hours are 172800 seconds. All of it is left because the clock has not moved since the
    // listing began the round.
    EXPECT_EQ(special["reset_time"], 48 * 3600) << "the round starts with the first listing";
    EXPECT_EQ(special["limite"], 3);
    ASSERT_NE(data->Category(special["item_id"].get<int>()), nullptr)
        << "the offer's item is a real category";

    const std::string product = special["identifier"];
    auto buy = [&](const std::string& order, const std::string& offerId) {
        return As(
            me, "purchase/cash",
            {{"identifier", product},
             {"item_id", std::to_string(special["item_id"].get<int>())},
             {"purchase_id", offerId},
             {"receipt", json{{"orderId", order}, {"productId", product}, {"simulated", true}}.dump()}});
    };
    const int64_t coin = Me(me).coin;
    const int64_t cash = Me(me).cash;
    const json bought = buy("DESKTOP.offer.1", "offer-special");
    ASSERT_EQ(Code(bought), "200") << bought;
    EXPECT_EQ(bought["data"]["current_coin"], coin + special["coin"].get<int64_t>());
    EXPECT_EQ(bought["data"]["current_cash"], cash + special["cash"].get<int64_t>());
    EXPECT_TRUE(store->Item(Me(me).id, special["item_id"].get<int>()).has_value()) << "the item's card";
    EXPECT_EQ(Code(buy("DESKTOP.offer.1", "offer-special")), "13") << "one order is credited once";
    // The receipt is for the special offer's product while the request names the value offer, so
    // the two do not fit. The cash is compared afterwards and must not have moved.
    EXPECT_EQ(Code(buy("DESKTOP.offer.2", "offer-value")), "14") << "the product is another offer's";
    EXPECT_EQ(Me(me).cash, bought["data"]["current_cash"].get<int64_t>());

    EXPECT_EQ(Code(buy("DESKTOP.offer.3", "offer-special")), "200");
    EXPECT_EQ(Code(buy("DESKTOP.offer.4", "offer-special")), "200");
    // Orders 1, 3 and 4 were credited and fill the limit of three. The repeated order and the
    // mismatched one in between did not count.
    EXPECT_EQ(Code(buy("DESKTOP.offer.5", "offer-special")), "14") << "three packs a round";
    const json after = As(me, "purchase/activity/info", json::object());
    ASSERT_EQ(after["data"]["list"].size(), 2u) << "a sold-out offer is no longer listed";
    for (const json& offer : after["data"]["list"]) EXPECT_NE(offer["purchase_id"], "offer-special");
}

TEST_F(GameServiceTest, ALostMatchBringsTheNextLoseGiftWhichSellsOnceAndOnlyToThePlayerItWasOfferedTo) {
    Restart({true});
    const Guest me = Login("phone-a");
    const Guest other = Login("phone-b");
    EXPECT_FALSE(As(me, "checkpoint/upload/fail")["data"]["popup"].get<bool>()) << "no lost match yet";
    const json& gifts = data->Rule("/loseGifts");
    ASSERT_GE(gifts.size(), 2u);
    // Sets the number of lost matches straight in the store and asks for the gift, which spares
    // the test from playing them.
    auto lose = [&](int losses) {
        server::Player p = Me(me);
        p.losses = losses;
        store->Save(p);
        return As(me, "checkpoint/upload/fail")["data"];
    };
    const json gift = lose(1);
    EXPECT_TRUE(gift["popup"].get<bool>());
    EXPECT_EQ(gift["item_id"], gifts[0]["item_id"]);
    EXPECT_EQ(gift["identifier"], gifts[0]["identifier"]);
    EXPECT_EQ(gift["price"], gifts[0]["price"]);
    const int item = gift["item_id"];
    ASSERT_NE(data->Category(item), nullptr) << "a real category";
    const std::string product = gift["identifier"];
    // The name of the product matters beyond the price, so a new gift in the table needs the word
    // "offer" in it.
    EXPECT_NE(product.find("offer"), std::string::npos) << "the restore flow knows a one-item purchase by it";

    auto buy = [&](const Guest& who, const std::string& order, int category) {
        return As(
            who, "purchase/cash",
            {{"identifier", product},
             {"item_id", std::to_string(category)},
             {"receipt", json{{"orderId", order}, {"productId", product}, {"simulated", true}}.dump()}});
    };
    // This order id is refused twice and credited on the third attempt. A refusal must therefore
    // not mark the order as used.
    EXPECT_EQ(Code(buy(other, "DESKTOP.lose.1", item)), "14") << "never offered to this player";
    EXPECT_EQ(Code(buy(me, "DESKTOP.lose.1", gifts[1]["item_id"])), "14") << "another item than offered";
    const int64_t coin = Me(me).coin;
    const int64_t cash = Me(me).cash;
    const json bought = buy(me, "DESKTOP.lose.1", item);
    ASSERT_EQ(Code(bought), "200") << bought;
    EXPECT_EQ(bought["data"]["current_coin"], coin) << "no currency";
    EXPECT_EQ(bought["data"]["current_cash"], cash);
    ASSERT_TRUE(store->Item(Me(me).id, item).has_value()) << "the item's card";
    EXPECT_EQ(Code(buy(me, "DESKTOP.lose.1", item)), "13") << "one order is credited once";
    EXPECT_FALSE(store->Item(Me(other).id, item).has_value());

    // Two losses bring the second row of the gift table. The first gift remains for sale to this
    // player, which the last purchase shows with a new order.
    EXPECT_EQ(lose(2)["item_id"], gifts[1]["item_id"]) << "the next loss brings the next offer";
    EXPECT_EQ(Code(buy(me, "DESKTOP.lose.2", item)), "200") << "an earlier offer stays sold to its player";
}

TEST_F(GameServiceTest, APaidHuntNeedsNoFreshCodeAndAFreeOneSpendsItsCode) {
    const Guest me = Login("phone-a");
    // The flag is sent as text with a capital letter. Sent as "False", the empty code is let
    // through, and with "True" below the same empty code is refused.
    const json paid = As(me, "hunting/match", {{"match_id", "1"}, {"is_free", "False"}, {"code", ""}});
    ASSERT_EQ(Code(paid), "200") << "a paid join sends the code the game holds, none for a new player";
    EXPECT_EQ(paid["data"]["time"], (*data->Row("/huntingArenas", "id", 1))["time"]);
    EXPECT_EQ(Code(As(me, "hunting/match", {{"match_id", "1"}, {"is_free", "True"}, {"code", ""}})), "14")
        << "a free join needs its code";
    const std::string code = As(me, "verificationCode")["data"]["code"];
    // The object is sent twice unchanged, so the second refusal can only come from the code that
    // the first one used.
    const json free = {{"match_id", "1"}, {"is_free", "True"}, {"code", code}};
    EXPECT_EQ(Code(As(me, "hunting/match", free)), "200");
    EXPECT_EQ(Code(As(me, "hunting/match", free)), "14") << "its code is spent";
}

// Free coins taken after a video are what the game's offer shows: the announced amount times the multiplier
// of the player's coin bracket, whatever number the game sends; the video counts.
TEST_F(GameServiceTest, FreeCoinsTakenAfterAVideoAreTheOfferedAmountTimesTheBracketsMultiplier) {
    const Guest me = Login("phone-a");
    server::Player player = Me(me);
    player.coin = 6000;  // the second bracket, multiple 2
    store->Save(player);
    const int64_t offered = As(me, "reward/freeCoin/info")["data"]["free_coin"];
    // The bracket's multiple is already in the announced amount. With the 2 of this bracket, a
    // configured 100 would be shown as 200.
    ASSERT_EQ(offered, data->Int("/freeCoin/coin") * 2);
    const int64_t videosBefore = As(me, "user/adlimit", {{"watch_times", "0"}})["data"]["ad_last"];
    // Sending an amount marks the grant as taken after a video. The value 5 itself must not show
    // up in the coins.
    const json video = Granting(me, "reward/freeCoin", {{"type", "0"}, {"video_coin", "5"}});
    ASSERT_EQ(Code(video), "200") << video;
    // The multiple is applied a second time for the video, so a configured 100 would be announced
    // as 200 and pay 400 here.
    EXPECT_EQ(Me(me).coin, 6000 + offered * 2);
    EXPECT_EQ(video["data"]["current_coin"], 6000 + offered * 2);
    EXPECT_EQ(As(me, "user/adlimit", {{"watch_times", "0"}})["data"]["ad_last"], videosBefore - 1);

    // A second player is needed, since the first one's free coins are now cooling down.
    const Guest other = Login("phone-b");
    const int64_t coins = Me(other).coin;
    const int64_t plain = As(other, "reward/freeCoin/info")["data"]["free_coin"];
    ASSERT_EQ(Code(Granting(other, "reward/freeCoin", {{"type", "0"}})), "200");
    EXPECT_EQ(Me(other).coin, coins + plain) << "without a video, the announced amount";
}

// A drawn hunt is the player's win, as the game's result window shows it: the prize is paid and a win counted.
TEST_F(GameServiceTest, ADrawnHuntIsSettledAsTheWinTheGameShows) {
    const Guest me = Login("phone-a");
    ASSERT_EQ(Code(As(me, "hunting/match", {{"match_id", "1"}, {"is_free", "False"}, {"code", ""}})), "200");
    // Read after joining, so that whatever the join does to the coins stays out of the comparison.
    const int64_t coins = Me(me).coin;
    const int64_t prize = (*data->Row("/huntingArenas", "id", 1))["price"];
    // Both scores are 30. A draw must pay the full prize and count as a win, with no loss beside
    // it.
    const json settled = Granting(me, "hunting/settle",
                                  {{"match_id", "1"}, {"my_score", "30"}, {"ai_score", "30"},
                                   {"score_list", json::array({30})}, {"distance_list", json::array({12.5})},
                                   {"miss_times", "0"}});
    ASSERT_EQ(Code(settled), "200") << settled;
    EXPECT_EQ(Me(me).coin, coins + prize);
    EXPECT_EQ(Me(me).wins, 1);
    EXPECT_EQ(Me(me).losses, 0);
}

TEST_F(GameServiceTest, LuckyCashIsPaidOnceForTheMatchItWasAnnouncedFor) {
    const Guest me = Login("phone-a");
    const json arena3 = {{"type", "0"}, {"match_id", "3"}};
    // The claim needs an announcement first, so the same request that pays further down is refused
    // here.
    EXPECT_EQ(Code(Granting(me, "reward/receive_luck_reward", arena3)), "10") << "nothing announced";
    const json info = As(me, "reward/get_luck_reward_info", arena3)["data"];
    ASSERT_TRUE(info["status"].get<bool>());
    const int64_t cash = Me(me).cash;
    // The two wrong claims, one for another arena and one for the career, leave the announcement
    // in place: the right one is still paid after them.
    EXPECT_EQ(Code(Granting(me, "reward/receive_luck_reward", {{"type", "0"}, {"match_id", "4"}})), "10")
        << "announced for another arena";
    EXPECT_EQ(Code(Granting(me, "reward/receive_luck_reward", {{"type", "1"}, {"match_id", "3"}})), "10")
        << "announced for the arena, not the career";
    const json paid = Granting(me, "reward/receive_luck_reward", arena3);
    ASSERT_EQ(Code(paid), "200") << paid;
    EXPECT_EQ(paid["data"]["current_cash"], cash + info["cash"].get<int64_t>());
    EXPECT_EQ(Code(Granting(me, "reward/receive_luck_reward", arena3)), "10") << "paid once";
    // The cash has grown by the announced amount once, although the claim was sent twice after the
    // announcement.
    EXPECT_EQ(Me(me).cash, cash + info["cash"].get<int64_t>());
}

}  // namespace
}  // namespace server_test
