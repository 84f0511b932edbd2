/*
 * Runs room discovery over real UDP sockets on loopback: a host announces its room, and a listener
 * turns what it hears into rows of its list. A datagram goes from Send or a Peer to a receive
 * thread, into the map behind Rooms(), and through Upkeep into added and removed rows. Three
 * clocks are at work: Within waits in real time for the threads, the fixture's `now` decides
 * expiry, and the seconds handed to Send pace the announcements. The choice of destination
 * addresses is checked apart from this, as a plain function without sockets.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/wifi/lobby/RoomDiscovery.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/src/wifi/LoopbackPeer.h"
#include "tests/support/EngineTest.h"

namespace game {
namespace {

using Clock = std::chrono::steady_clock;

// Polls `done` in real time (the receive threads run on their own), at most `ms`.
bool Within(const std::function<bool()>& done, int ms = 2000) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    // The condition is tried before the time is looked at, so one that already holds returns at
    // once. A check that something does not happen costs the full `ms`.
    while (!done()) {
        if (Clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Builds a room record with fixed filler values. Its entryId 1 is among the arenas {1, 2} that
// Phone accepts, so a test that wants a refusal has to change it.
room Room(const std::string& device, const std::string& number, bool created) {
    room r;
    r.show_id = number;
    r.head = 3;
    r.count = 1;
    r.bet = 100;
    r.entryName = "arena_1";
    r.entryId = 1;
    r.id = device;
    r.name = "Host " + device;
    r.created = created;
    return r;
}

using Peer = wifi_test::LoopbackPeer;

// A listening phone "dev-b" on a port of its own, its clock in the test's hands; this machine's only
// interface address is loopback.
class RoomDiscoveryTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UdpSocket::SetUnicastLister([] { return std::vector<std::string>{"127.0.0.1"}; });
    }
    void TearDown() override {
        // The lister is static and outlives the test, so it is replaced by an empty one here.
        engine::UdpSocket::SetUnicastLister({});
        EngineTest::TearDown();
    }

    // A phone announcing to `to`; a destination port 0 stands for the phone's own receive port.
    std::unique_ptr<RoomDiscovery> Phone(const std::string& device, std::vector<WifiConfig::Destination> to = {},
                                         int hostPort = 8088) {
        RoomDiscovery::Options options;
        // Each phone gets a receive port of its own, so that several can listen within one
        // process.
        options.receivePort = net_testing::ClosedPort();
        options.hostPort = hostPort;
        // The receive port is picked only above, so a caller cannot name it in `to`; the 0 has to
        // be replaced before the options go to the phone.
        for (WifiConfig::Destination& d : to) {
            if (d.port == 0) d.port = options.receivePort;
        }
        options.destinations = std::move(to);
        options.arenas = {1, 2};
        options.deviceId = device;
        // The lambda reads through the fixture, so a phone must not outlive the test that made it.
        options.clock = [this] { return now.load(); };
        auto phone = std::make_unique<RoomDiscovery>(options);
        // Tests look the port up by device id, so a phone has to be made before anything is sent
        // to it.
        ports[device] = options.receivePort;
        EXPECT_TRUE(phone->StartReceive());
        return phone;
    }
    // One upkeep pass of a phone whose list shows `rows`; the ids it shows afterwards. The list's "no room"
    // line is shown exactly when those are none.
    static std::vector<std::string> Rows(RoomDiscovery& phone, std::vector<std::string> rows, bool inRoom = false) {
        bool empty = false;
        const RoomDiscovery::RowChanges changes = phone.Upkeep(inRoom, rows, empty);
        // Removals are applied before additions, so a device that is in both lists ends with one
        // row. Each removed id must be one of the rows passed in, because erase needs a valid
        // position.
        for (const std::string& gone : changes.removed) rows.erase(std::find(rows.begin(), rows.end(), gone));
        for (const room& added : changes.added) rows.push_back(added.id);
        // In a room the list is not being updated, so the flag is compared only outside one.
        if (!inRoom) {
            EXPECT_EQ(empty, rows.empty()) << "the upkeep's word on an empty list";
        }
        return rows;
    }

    // Counted in whole seconds and moved only by the tests. It is atomic because phones read it
    // while the test thread changes it.
    std::atomic<int64_t> now{1800000000};
    std::map<std::string, int> ports;
};

TEST_F(RoomDiscoveryTest, TheHostHearsItselfRegistersAndIsListedByTheOtherPhoneOnlyOnceCreated) {
    // The listener comes first, because the host's destination list below reads ports["dev-b"].
    auto b = Phone("dev-b");
    // Announcing to both: the other phone's port and the host's own.
    auto a = Phone("dev-a", {{"127.0.0.1", ports["dev-b"]}, {"127.0.0.1", 0}}, 8090);

    ASSERT_TRUE(a->SetUpAnnouncement(Room("dev-a", "4711", false)));
    a->StartBroadcast();
    // Two halves make the second: nothing may go out after 0.5 s, and the first announcement
    // leaves at 0.5 + 0.5 = 1 s.
    a->Send(0.5f);
    EXPECT_FALSE(Within([&] { return a->TakeStartCreate(); }, 200)) << "the first announcement waits a second";
    a->Send(0.5f);
    // This becomes true only when the host's own datagram has come back through its socket, which
    // is why the host also announces to its own port.
    ASSERT_TRUE(Within([&] { return a->TakeStartCreate(); }));
    EXPECT_TRUE(a->MyRoom().created);
    EXPECT_FALSE(a->Broadcasting()) << "no announcement while registering";
    EXPECT_EQ(a->BaseAddress(), "http://127.0.0.1:8090");
    // Gives the other phone's thread time to take the datagram in, so that an empty list means it
    // was ignored and not that it was still on its way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(Rows(*b, {}).empty()) << "never listed while announced as not created";
    EXPECT_TRUE(Rows(*a, {}).empty()) << "no phone lists its own";

    a->StartBroadcast();  // registered: now announced as created
    a->Send(1);
    std::vector<std::string> rows;
    // The rows are fed back on every try, since Upkeep compares the rooms it knows with the rows
    // it is told are showing.
    ASSERT_TRUE(Within([&] { return !(rows = Rows(*b, rows)).empty(); }));
    const RoomDiscovery::RoomMap listed = b->Rooms();
    ASSERT_EQ(listed.count("dev-a"), 1u);
    EXPECT_EQ(listed.at("dev-a").show_id, "4711");
    // The IP comes from the datagram's sender but the port from the listener's own options: the
    // host here was made with 8090, yet the address says 8088.
    EXPECT_EQ(listed.at("dev-a").ip, "http://127.0.0.1:8088") << "the listener's host port";
    EXPECT_EQ(listed.at("dev-a").recvStamp, now.load());
    EXPECT_EQ(rows, std::vector<std::string>{"dev-a"});
    EXPECT_FALSE(a->TakeStartCreate()) << "its created announcements are not its own first one";
    EXPECT_TRUE(Rows(*a, {}).empty());
}

TEST_F(RoomDiscoveryTest, AnOwnIdFromAnotherAddressIsNotTheHostsOwnAnnouncement) {
    auto a = Phone("dev-a");
    Peer stranger("127.0.0.2");
    stranger.Send(ports["dev-a"], Room("dev-a", "4711", false).ToBytes());
    EXPECT_TRUE(Within([this] { return log.Contains("not one of its addresses"); }));
    EXPECT_FALSE(a->TakeStartCreate());
    EXPECT_TRUE(a->BaseAddress().empty());
}

TEST_F(RoomDiscoveryTest, ARoomIsPinnedToItsFirstAddressAndOneDeviceKeepsOneRow) {
    auto b = Phone("dev-b");
    Peer host("127.0.0.1");
    Peer stranger("127.0.0.2");
    host.Send(ports["dev-b"], Room("dev-c", "1001", true).ToBytes());
    ASSERT_TRUE(Within([&] { return Rows(*b, {}).size() == 1; }));
    std::vector<std::string> rows = {"dev-c"};

    stranger.Send(ports["dev-b"], Room("dev-c", "6666", true).ToBytes());
    // Waiting for the log line shows that the second datagram was handled, so the unchanged room
    // below is a refusal and not a delay.
    ASSERT_TRUE(Within([this] { return log.Contains("but it is listed from"); }));
    EXPECT_EQ(b->Rooms().at("dev-c").show_id, "1001");
    EXPECT_EQ(b->Rooms().at("dev-c").ip, "http://127.0.0.1:8088");

    // The same address may replace its own room: the number goes from 1001 to 2002, but rows are
    // keyed by device id, so the list keeps its single row.
    host.Send(ports["dev-b"], Room("dev-c", "2002", true).ToBytes());  // the host made a new room
    ASSERT_TRUE(Within([&] { return b->Rooms().at("dev-c").show_id == "2002"; }));
    rows = Rows(*b, rows);
    EXPECT_EQ(rows, std::vector<std::string>{"dev-c"}) << "one row for one device";
}

TEST_F(RoomDiscoveryTest, ASilentHostExpiresAfterThreeSecondsAndComesBackAsANewRowButNotWhileInARoom) {
    auto b = Phone("dev-b");
    Peer host;
    host.Send(ports["dev-b"], Room("dev-c", "1001", true).ToBytes());
    std::vector<std::string> rows;
    ASSERT_TRUE(Within([&] { return (rows = Rows(*b, rows)).size() == 1; }));
    // A room heard two seconds ago stays and one heard three seconds ago goes, so the limit is
    // reached at exactly three.
    now += 2;
    EXPECT_EQ(Rows(*b, rows), rows) << "heard two seconds ago";
    now += 1;
    // Expiry goes on inside a room, but the row changes are kept back. The next pass outside a
    // room compares again and reports the removal then.
    EXPECT_TRUE(Rows(*b, rows, true) == rows) << "in a room no row changes";
    EXPECT_TRUE(b->Rooms().empty()) << "but the room has expired";
    rows = Rows(*b, rows);
    EXPECT_TRUE(rows.empty());

    // The bytes are the same as before the expiry, and still they have to produce a new row.
    host.Send(ports["dev-b"], Room("dev-c", "1001", true).ToBytes());
    ASSERT_TRUE(Within([&] { return (rows = Rows(*b, rows)).size() == 1; }));
}

TEST_F(RoomDiscoveryTest, ShortOrForeignDatagramsAreDroppedAndListeningGoesOn) {
    auto b = Phone("dev-b");
    Peer sender;
    struct Case {
        const char* name;
        std::string bytes;
        bool logged;
    };
    room unknownArena = Room("dev-c", "1", true);
    // Phone accepts arenas 1 and 2, so this otherwise valid record has to be refused.
    unknownArena.entryId = 9;
    // Twenty bytes are dropped without a word, while twenty-one get far enough to be logged as no
    // room. The last record is well-formed JSON whose count is a string instead of a number.
    const Case cases[] = {
        {"20 bytes", std::string(20, 'x'), false},
        {"21 bytes", std::string(21, 'x'), true},
        {"a record of an arena this game lacks", unknownArena.ToBytes(), true},
        {"count as text", R"({"show_id":"1","head":1,"count":"1","bet":0,"entryName":"a","entryId":1,"id":"x",)"
                          R"("name":"n","recvStamp":0,"created":true,"ip":""})",
         true},
    };
    std::vector<std::string> rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that both the marker's line and any complaint belong to the
        // datagram just sent.
        log.Clear();
        sender.Send(ports["dev-b"], c.bytes);
        // Both datagrams leave the same sender in order, so once the marker is logged the one
        // before it has been dealt with. The marker also shows that a bad datagram did not end the
        // receive loop.
        sender.Send(ports["dev-b"], Room("dev-z", "9", true).ToBytes());  // a marker behind it
        ASSERT_TRUE(Within([&] { return log.Contains("room: 9 "); }));
        EXPECT_EQ(log.Contains("is no room"), c.logged);
        rows = Rows(*b, rows);
        EXPECT_EQ(b->Rooms().count("dev-c") + b->Rooms().count("x"), 0u);
        EXPECT_EQ(b->Rooms().count("dev-z"), 1u) << "still listening";
    }
}

TEST_F(RoomDiscoveryTest, EveryDestinationGetsEveryAnnouncementOncePerSecondAtMostOnePassAFrame) {
    Peer first;
    Peer second;
    // This phone only sends: StartReceive is not called, and the two peers do the listening.
    RoomDiscovery host({net_testing::ClosedPort(),
                        8088,
                        {{"127.0.0.1", first.Port()}, {"127.0.0.1", second.Port()}},
                        {1},
                        "dev-a",
                        [this] { return now.load(); }});
    ASSERT_TRUE(host.SetUpAnnouncement(Room("dev-a", "4711", true)));
    host.StartBroadcast();
    // 0.9 s sends nothing, 0.9 + 0.2 = 1.1 s sends the first, 5.0 s sends one and not five, and
    // the last 1.0 s sends the third with the new count. Each peer therefore hears three.
    host.Send(0.9f);
    host.Send(0.2f);  // a second has passed
    host.Send(5.0f);  // a long frame still sends once
    host.UpdateCount(2);
    host.Send(1.0f);
    ASSERT_TRUE(Within([&] { return first.Heard().size() == 3 && second.Heard().size() == 3; }));
    for (const Peer* peer : {&first, &second}) {
        const std::vector<std::string> heard = peer->Heard();
        // Nothing about the room changed between the first two announcements, so their bytes are
        // equal.
        EXPECT_EQ(heard[0], heard[1]);
        EXPECT_NE(heard[2].find("\"count\":2"), std::string::npos) << "a count change is announced";
    }
    host.StopBroadcast();
    host.Send(5.0f);
    // A datagram sent by mistake needs time to arrive before the unchanged count means anything.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(first.Heard().size(), 3u);
}

TEST(RoomDestinationsTest, AnnouncementsGoToTheConfiguredOrThePlatformsBroadcastAddresses) {
    using D = WifiConfig::Destination;
    struct Case {
        const char* name;
        std::vector<D> configured;
        bool android;
        std::string list;
        std::optional<std::vector<std::string>> addresses;  // nullopt: no local network
    };
    const Case cases[] = {
        {"two processes on one machine", {{"127.0.0.1", 9001}, {"127.0.0.1", 9002}}, true, "", std::nullopt},
        {"desktop", {}, false, "", std::vector<std::string>{"255.255.255.255"}},
        {"Android, two networks in order", {}, true, "192.168.1.255,10.0.0.255",
         std::vector<std::string>{"192.168.1.255", "10.0.0.255"}},
        {"Android, no network", {}, true, "", std::nullopt},
        {"Android, an unreadable address", {}, true, "192.168.1.255,wlan0", std::nullopt},
        {"Android, a trailing comma", {}, true, "192.168.1.255,", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        // The port passed here applies to the platform's addresses only; configured destinations
        // keep their own, such as 9002.
        const auto to = RoomDiscovery::Destinations(c.configured, c.android, c.list, 8687, error);
        if (!c.configured.empty()) {
            ASSERT_TRUE(to);
            EXPECT_EQ(to->size(), 2u);
            EXPECT_EQ((*to)[1].port, 9002);
            continue;
        }
        ASSERT_EQ(to.has_value(), c.addresses.has_value()) << error;
        if (!to) {
            // A refusal must come with a reason.
            EXPECT_FALSE(error.empty());
            continue;
        }
        std::vector<std::string> got;
        for (const D& d : *to) {
            got.push_back(d.address);
            EXPECT_EQ(d.port, 8687);
        }
        EXPECT_EQ(got, *c.addresses);
    }
}

TEST_F(RoomDiscoveryTest, StopReceiveEndsTheThreadPromptly) {
    auto b = Phone("dev-b");
    ASSERT_TRUE(b->Receiving());
    const auto start = Clock::now();
    b->StopReceive();
    // No datagram arrives to wake the thread, so the stop has to end the waiting by itself within
    // this time.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_FALSE(b->Receiving());
}

TEST_F(RoomDiscoveryTest, AFloodDuringTheUpkeepIsHandledUnderTheLocks) {
    auto b = Phone("dev-b");
    Peer host;
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        // The ids run from dev-0 to dev-6 while the number changes each time, so known rooms keep
        // being replaced. The cap ends the loop even if the flag is never cleared.
        for (int i = 0; flooding.load() && i < 5000; ++i) {
            host.Send(ports["dev-b"], Room("dev-" + std::to_string(i % 7), std::to_string(1000 + i), true).ToBytes());
        }
    });
    std::vector<std::string> rows;
    for (int pass = 0; pass < 50; ++pass) {
        rows = Rows(*b, rows);
        // Every tenth pass moves the clock by the full expiry time, so removals mix with additions
        // while datagrams pour in.
        if (pass % 10 == 9) now += 3;
    }
    flooding.store(false);
    // The thread uses the locals above by reference and has to be joined before they go out of
    // scope.
    flood.join();
    // Seven device ids can give at most seven rows, however many datagrams came.
    EXPECT_LE(rows.size(), 7u);
}

}  // namespace
}  // namespace game
