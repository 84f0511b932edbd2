/*
 * Exercises the upload of the four order journals kept in UserData (start, finish, fail and
 * cancel) and the retries after a failure. A test appends an entry and calls the journal's writer,
 * which announces the upload on the bus; the service then posts the journal's entries and keeps
 * the text in uploadPayDic under the journal number. Acceptance removes the entries that were
 * sent, while any other reply leaves them for a retry. The numbers 0 to 3 mean the same journal in
 * kLists, Write, kSteps and the "type" field, so these must stay in step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "src/data/player/UserData.h"
#include "src/data/records/OderRecordList.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/net/SyncJobFixture.h"
#include "tests/support/FakeGameServer.h"

namespace game::sync_jobs {
namespace {

using nlohmann::json;
using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;

constexpr const char* kPath = "upload/order/info";

// Pointers to members, so an index picks the journal out of the current UserData instance instead
// of holding on to one object's lists.
OderRecordList UserData::*const kLists[] = {&UserData::startList, &UserData::finishList, &UserData::failList,
                                            &UserData::cancelList};
bool Write(UserData& user, int n) {
    switch (n) {
        case 0:
            return user.WriteStartOderRecord();
        case 1:
            return user.WriteFinishOderRecord();
        case 2:
            return user.WriteFailOderRecord();
        default:
            return user.WriteCancelOderRecord();
    }
}

// Names of the delayed calls that repeat an upload, by journal number; IsInvoking on one of them
// tells whether that journal has a retry pending.
const char* const kSteps[] = {"UploadStartPay", "UploadFinishPay", "UploadFailPay", "UploadCancelPay"};

// The order text lands in local_oder, the field that Orders and OrdersIn read back; the other
// values are the same for every entry.
OderRecord Entry(const std::string& order) { return {"u42", "GooglePlay", "cash_pack_1", order, "t", "1"}; }

// Appends to journal `n` the way the purchase flow does: the writer announces the upload, then writes.
void Journal(int n, const std::string& order) {
    UserData& user = UserData::GetInstance();
    (user.*kLists[n]).list.push_back(Entry(order));
    // A failed ASSERT here returns from this helper but not from the test that called it.
    ASSERT_TRUE(Write(user, n));
}

std::vector<std::string> Orders(const OderRecordList& list) {
    std::vector<std::string> orders;
    for (const auto& e : list.list) orders.push_back(e.local_oder);
    return orders;
}

std::vector<std::string> OrdersIn(const std::string& content) {
    std::vector<std::string> orders;
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // the result is an empty list. Server handlers call this too, outside the test body.
    const json doc = json::parse(content, nullptr, false);
    if (doc.is_object() && doc.contains("list") && doc["list"].is_array())
        for (const auto& e : doc["list"]) orders.push_back(e.value("local_oder", ""));
    return orders;
}

const OderRecordList& List(int n) { return UserData::GetInstance().*kLists[n]; }

using JournalUploadTest = SyncJobTest;

TEST_F(JournalUploadTest, TheThreeJobsAreRegisteredInTheirPlacesAndRemovedWithTheOthers) {
    const auto& table = BackgroundDownload::Registrations();
    // Gives the message registered directly after the named one, or an empty string when the name
    // is absent or last.
    auto after = [&](const char* message) {
        for (size_t i = 0; i + 1 < table.size(); ++i)
            if (std::string(table[i].message) == message) return std::string(table[i + 1].message);
        return std::string();
    };
    EXPECT_EQ(table.size(), 29u);
    EXPECT_EQ(after("Msg_RequestAdLimitInfo"), "Msg_UploadPay");
    EXPECT_EQ(after("Msg_RequestMurrelToken"), "Msg_UploadCountry");
    EXPECT_EQ(after("Msg_StopRequestAdReward"), "Msg_RequsetPlayAds");
    auto& bus = UnsafeMsgCenter::Instance();
    const char* jobs[] = {MessageDefine::Msg_UploadPay, MessageDefine::Msg_UploadCountry,
                          MessageDefine::Msg_RequsetPlayAds};
    for (const char* m : jobs) EXPECT_EQ(bus.ListenerCount(m), 1u) << m;
    engine::World::Instance().DestroyImmediate(service->GetGameObject());
    // The component goes with its game object, so the fixture's pointer is cleared at once to keep
    // it from dangling.
    service = nullptr;
    for (const char* m : jobs) EXPECT_EQ(bus.ListenerCount(m), 0u) << m;
}

TEST_F(JournalUploadTest, UnknownJournalsAndLoggedOutUploadsSendNothing) {
    server.SetReply(kPath, Reply::Json(R"({"code":"200","success":"true"})"));
    // Pushed straight into the list, without the writer, so that no upload is announced before the
    // messages below.
    UserData::GetInstance().startList.list.push_back(Entry("a"));
    // Two numbers outside 0 to 3, a payload of the wrong type and an empty one; the two numbers
    // must also be named in the log.
    for (const std::any& payload : {std::any(4), std::any(-1), std::any(std::string("0")), std::any()})
        Send(MessageDefine::Msg_UploadPay, payload);
    HttpNetWork::isLogin = false;
    // Journal 0 is valid and has an entry, so the missing login is the one reason left for sending
    // nothing.
    Send(MessageDefine::Msg_UploadPay, 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(service->uploadPayDic.empty());
    EXPECT_EQ(Orders(List(0)), std::vector<std::string>{"a"});
    EXPECT_TRUE(log.Contains("there is no order journal 4"));
    EXPECT_TRUE(log.Contains("there is no order journal -1"));
}

// Every reply but a "200" one keeps the journal and its map entry, and the upload goes out again 0.5 s of
// game time later; the next accepted upload empties the journal.
TEST_F(JournalUploadTest, OnlyACode200EmptiesTheJournalAndEverythingElseIsRetriedAfterHalfASecond) {
    struct Case {
        const char* name;
        Reply reply;
    };
    const Case cases[] = {
        {"refusal 9", Reply::Json(R"({"code":"9","success":"false","data":null})")},
        {"success code other than 200", Reply::Json(R"({"code":"201","success":"true"})")},
        {"no code", Reply::Json(R"({"success":"true"})")},
        {"HTTP 500", Reply::Status(500)},
        {"not a reply", Reply::Raw("<html>")},
    };
    int journal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Five cases run over journals 0, 1, 2, 3 and 0 again; the last can reuse journal 0
        // because its first round ended with it empty.
        const int n = journal++ % 4;
        const std::string order = std::string("order-") + c.name;
        server.QueueReplies(kPath, {c.reply});
        server.SetReply(kPath, Reply::Json(R"({"code":"200","success":"true"})"));
        // The server keeps the requests of earlier cases, so each case counts from here.
        const size_t before = server.RequestsTo(kPath).size();
        Journal(n, order);
        // The pending retry shows that the failure has been handled and the half second has begun.
        ASSERT_TRUE(Pump([&] { return service->IsInvoking(kSteps[n]); }));
        EXPECT_EQ(Orders(List(n)), std::vector<std::string>{order});
        EXPECT_EQ(service->uploadPayDic.count(n), 1u);

        // 0.45 s is short of the delay, and 0.45 + 0.06 = 0.51 s is past it.
        engine::World::Instance().Step(0.45f);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(server.RequestsTo(kPath).size(), before + 1) << "retried too early";
        engine::World::Instance().Step(0.06f);
        ASSERT_TRUE(Pump([&] { return List(n).list.empty(); }));
        const auto requests = server.RequestsTo(kPath);
        ASSERT_EQ(requests.size(), before + 2);
        EXPECT_EQ(requests.back().Field("type"), std::to_string(n));
        EXPECT_EQ(OrdersIn(requests.back().Field("content")), std::vector<std::string>{order});
        EXPECT_EQ(service->uploadPayDic.count(n), 0u);
    }
}

TEST_F(JournalUploadTest, EntriesJournalledDuringAnUploadSurviveItsSuccess) {
    // Atomic because the handler reads it while the test body, on another thread, sets it.
    std::atomic<bool> release{false};
    // The upload of "a" alone is held until released and then accepted; the later one of "a" and "b" is
    // refused once, then accepted.
    std::atomic<int> refusals{0};
    server.SetHandler(kPath, [&](const FakeGameServer::Request& r) {
        // The number of entries tells the uploads apart, so the script does not depend on the
        // order in which they arrive.
        if (OrdersIn(r.Field("content")).size() == 1) {
            // The wait is bounded at 5000 sleeps of 1 ms, so a test that fails before the release
            // cannot hang the handler for good.
            for (int i = 0; i < 5000 && !release; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Reply::Json(R"({"code":"200","success":"true"})");
        }
        if (refusals++ == 0) return Reply::Json(R"({"code":"9","success":"false"})");
        return Reply::Json(R"({"code":"200","success":"true"})");
    });
    Journal(1, "a");
    // The upload of "a" must be out before "b" is written, or one upload could carry both.
    ASSERT_TRUE(server.WaitForRequests(1));
    Journal(1, "b");
    // The newer upload is refused while the older one is still held, so its retry is pending when
    // the older success arrives.
    ASSERT_TRUE(Pump([&] { return log.Contains("order journal 1 was refused"); }));
    release = true;
    ASSERT_TRUE(Pump([&] { return List(1).list.size() == 1; }));
    EXPECT_EQ(Orders(List(1)), std::vector<std::string>{"b"});
    // The success belongs to the older text, so the map keeps the newer one with both entries even
    // though "a" has left the journal.
    ASSERT_EQ(service->uploadPayDic.count(1), 1u);
    EXPECT_EQ(OrdersIn(service->uploadPayDic[1]), (std::vector<std::string>{"a", "b"}));

    // The pending retry sends the newest text; its acceptance removes "b" and the map entry.
    ASSERT_TRUE(Pump([&] { return List(1).list.empty(); }, 0.05f));
    EXPECT_EQ(service->uploadPayDic.count(1), 0u);
    EXPECT_EQ(server.RequestsTo(kPath).size(), 3u);
}

TEST_F(JournalUploadTest, ALogoutEndsTheRetriesAtTheirNextStep) {
    server.SetReply(kPath, Reply::Status(500));
    Journal(2, "a");
    // Logging out while a retry is pending makes the retry itself meet the missing login; it sends
    // nothing, and the entry stays in the journal.
    ASSERT_TRUE(Pump([&] { return service->IsInvoking("UploadFailPay"); }));
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(Advance(2));
    EXPECT_EQ(server.RequestsTo(kPath).size(), 1u);
    EXPECT_EQ(Orders(List(2)), std::vector<std::string>{"a"});
}

// 100 journal writes spread over the four journals while the server fails every other upload in one way or
// another: at no moment is an entry neither in memory nor in an upload the server accepted, and in the end
// every entry has been accepted and every journal is empty.
TEST_F(JournalUploadTest, NoEntryIsLostAcrossAHundredUploadsWithInjectedFailures) {
    // Guards accepted and served, which the server's handler changes while the test body reads
    // them.
    std::mutex mutex;
    std::set<std::string> accepted[4];
    int served = 0;
    server.SetHandler(kPath, [&](const FakeGameServer::Request& r) {
        std::lock_guard lock(mutex);
        const int k = served++;
        // Runs through 0, 2, 4, 1, 3 for successive requests, so a later reply can overtake an
        // earlier one.
        const int delay = (k * 7) % 5;
        // Remainders 1, 3 and 4 fail and 0, 2 and 5 are accepted, so half of every six requests
        // fail, each in a different way.
        switch (k % 6) {
            case 1:
                return Reply::Status(500).After(delay);
            case 3:
                return Reply::Json(R"({"code":"9","success":"false"})").After(delay);
            case 4:
                return Reply::Raw("garbage").After(delay);
            default:
                break;
        }
        const int type = std::stoi(r.Field("type"));
        // Recorded before the reply leaves, so an entry is known as accepted by the time the
        // client can drop it. A set keeps an entry that is sent twice from counting twice.
        for (const std::string& order : OrdersIn(r.Field("content"))) accepted[type].insert(order);
        return Reply::Json(R"({"code":"200","success":"true"})").After(delay);
    });
    std::vector<std::pair<int, std::string>> written;
    // Lists the written entries that are neither in their journal nor accepted for that same
    // journal number.
    auto lost = [&] {
        std::lock_guard lock(mutex);
        std::vector<std::string> missing;
        for (const auto& [n, order] : written) {
            const auto held = Orders(List(n));
            if (std::find(held.begin(), held.end(), order) == held.end() && !accepted[n].count(order))
                missing.push_back(order);
        }
        return missing;
    };
    for (int i = 0; i < 100; ++i) {
        // Each block of four writes visits every journal once, in a shifted order: 0, 3, 2, 1,
        // then 1, 0, 3, 2. That makes 25 entries per journal.
        const int n = (i * 3 + i / 4) % 4;
        const std::string order = "order-" + std::to_string(i);
        Journal(n, order);
        written.emplace_back(n, order);
        // Zero, one or two steps of 0.1 s between writes, so new entries arrive while earlier
        // uploads and retries are still open.
        for (int f = 0; f < i % 3; ++f) {
            engine::World::Instance().Step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(lost(), std::vector<std::string>{}) << "after write " << i;
    }
    // Empty journals are not enough: the map and the pending requests must be clear too, or an
    // upload could still be running when the totals are read.
    ASSERT_TRUE(Pump(
        [&] {
            return List(0).list.empty() && List(1).list.empty() && List(2).list.empty() &&
                   List(3).list.empty() && service->uploadPayDic.empty() && net->PendingCount() == 0;
        },
        0.1f, 15000));
    EXPECT_EQ(lost(), std::vector<std::string>{});
    // Taken after the last call to lost(), which locks the same mutex; holding it earlier would
    // deadlock.
    std::lock_guard lock(mutex);
    size_t total = 0;
    for (const auto& a : accepted) total += a.size();
    EXPECT_EQ(total, 100u);
    EXPECT_GE(served, 100);
}

}  // namespace
}  // namespace game::sync_jobs
