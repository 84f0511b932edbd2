#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/IpData.h"
#include "src/net/BackgroundDownload.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/net/SyncJobFixture.h"
#include "tests/support/FakeGameServer.h"

namespace game::sync_jobs {
namespace {

using Reply = testing_support::FakeGameServer::Reply;

constexpr const char* kLookup = "/prod/getAddressInfo";
constexpr const char* kAnswer =
    R"({"status":"success","data":{"country":"DE","timezone":"Europe/Berlin","ip":"203.0.113.9"}})";

class AddressLookupTest : public SyncJobTest {
protected:
    // The base fixture has to run first because it provides the server used here. The replies are
    // set before a test sends anything, and the recorder counts from this point on.
    void SetUp() override {
        SyncJobTest::SetUp();
        server.SetReply("screen/config", Reply::Json(R"({"code":"200","success":"true","data":{}})"));
        server.SetReply("user/country/edit", Reply::Json(R"({"code":"200","success":"true"})"));
        messages = std::make_unique<testing_support::BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_RequestInterstitialConfig, MessageDefine::Msg_StartInitSDKEvent});
    }
    // Undoes SetUp in reverse: the recorder goes before the base fixture takes its environment
    // down.
    void TearDown() override {
        messages.reset();
        SyncJobTest::TearDown();
    }
    // Both counters run from SetUp and are not cleared in between, so a test that loops over cases
    // has to compare with an earlier value.
    int Interstitial() const { return messages->Count(MessageDefine::Msg_RequestInterstitialConfig); }
    int StartSdk() const { return messages->Count(MessageDefine::Msg_StartInitSDKEvent); }
    std::unique_ptr<testing_support::BusRecorder> messages;
};

TEST_F(AddressLookupTest, AFailedFirstLookupIsLoggedOnceAndRetriedAfterHalfASecondAndTheSuccessStartsTheAds) {
    // The queued answer is used up by the first request and the standing one serves those after
    // it: try one gets 500, try two gets the address.
    web->Queue(kLookup, {{500, "busy"}});
    web->Set(kLookup, {200, kAnswer});
    Send(MessageDefine::Msg_UploadCountry);
    // A pending "GetIpInfo" shows that the failure has been fully handled. With no address cached
    // yet, that failure must not start the ads.
    ASSERT_TRUE(Pump([&] { return service->IsInvoking("GetIpInfo"); }));
    EXPECT_EQ(log.Count("IP: "), 1u);
    EXPECT_TRUE(log.Contains("IP: NetError!!!!!!!!!!: 500"));
    EXPECT_EQ(StartSdk(), 0);
    EXPECT_EQ(Interstitial(), 0);
    EXPECT_FALSE(DataCache::Instance().IPData);

    // The two steps close in on the delay from both sides: at 0.45 s there is still one hit, at
    // 0.45 + 0.06 = 0.51 s the retry is due.
    engine::World::Instance().Step(0.45f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(web->Hits(kLookup), 1) << "retried too early";
    engine::World::Instance().Step(0.06f);
    ASSERT_TRUE(Pump([&] { return StartSdk() > 0; }));
    EXPECT_EQ(web->Hits(kLookup), 2);
    EXPECT_EQ(StartSdk(), 1);
    EXPECT_EQ(Interstitial(), 1);
    ASSERT_TRUE(DataCache::Instance().IPData);
    EXPECT_EQ(DataCache::Instance().IPData->country, "DE");
    EXPECT_EQ(DataCache::Instance().IPData->timezone, "Europe/Berlin");
    EXPECT_EQ(DataCache::Instance().IPData->ip, "203.0.113.9");
    // The logged answer has its ip masked, while the cached record and the report to the server
    // carry it in full.
    EXPECT_TRUE(log.Contains(
        R"(IP: {"status":"success","data":{"country":"DE","timezone":"Europe/Berlin","ip":"***"}})"));
    EXPECT_TRUE(log.Contains("DataCache.Instance.IPData: DE"));
    // The report travels on its own after the lookup, so the test waits for two server requests
    // before reading them; exactly one must be the country report.
    ASSERT_TRUE(server.WaitForRequests(2));
    const auto reports = server.RequestsTo("user/country/edit");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].Field("country"), "DE");
    EXPECT_EQ(reports[0].Field("ip"), "203.0.113.9");
    EXPECT_FALSE(service->IsInvoking("GetIpInfo"));
}

// Once an address is known, a failed lookup keeps it, still lets the ad layer start and retries.
TEST_F(AddressLookupTest, AFailedLookupKeepsTheKnownAddressAndStillStartsTheAds) {
    struct Case {
        const char* name;
        LoopbackWeb::Answer answer;
        const char* logged;
    };
    const Case cases[] = {
        {"HTTP 404", {404, "gone"}, "IP: NetError!!!!!!!!!!: 404"},
        {"not JSON", {200, "<html>"}, "the answer holds no readable address"},
        {"no data", {200, R"({"status":"fail"})"}, "the answer holds no readable address"},
        {"data of the wrong shape",
         {200, R"({"data":{"country":7}})"},
         "the answer holds no readable address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IpData known{"FR", "Europe/Paris", "198.51.100.1"};
        DataCache::Instance().IPData = known;
        // Drops the retry left by the previous case, so that a pending one further down can only
        // come from this case.
        service->CancelInvoke("GetIpInfo");
        web->Set(kLookup, c.answer);
        const int sdk = StartSdk();
        const size_t reports = server.RequestsTo("user/country/edit").size();
        Send(MessageDefine::Msg_UploadCountry);
        ASSERT_TRUE(Pump([&] { return StartSdk() > sdk; }));
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(service->IsInvoking("GetIpInfo"));
        EXPECT_EQ(Interstitial(), 0);
        ASSERT_TRUE(DataCache::Instance().IPData);
        EXPECT_EQ(DataCache::Instance().IPData->ip, known.ip);
        // Lets requests in flight finish first; a report sent by mistake would otherwise arrive
        // after the count was compared.
        ASSERT_TRUE(Settle());
        EXPECT_EQ(server.RequestsTo("user/country/edit").size(), reports);
    }
}

TEST_F(AddressLookupTest, WithoutANetworkNothingIsRetriedAndNoMessageIsSent) {
    DataCache::Instance().IPData = IpData{"FR", "Europe/Paris", "198.51.100.1"};
    web->Set(kLookup, {200, kAnswer});
    // Reported as unreachable before the message goes out, so the lookup must end without a web
    // hit even though a good answer is waiting.
    engine::Reachability::SetForTests(false);
    Send(MessageDefine::Msg_UploadCountry);
    ASSERT_TRUE(Pump([&] { return log.Contains("IP: NetError!!!!!!!!!!"); }));
    ASSERT_TRUE(Advance(2));
    EXPECT_EQ(log.Count("IP: NetError!!!!!!!!!!"), 1u);
    // With the colon and space the text would be the form that carries a status, such as ": 500".
    // Its absence tells this outcome from an HTTP failure.
    EXPECT_FALSE(log.Contains("IP: NetError!!!!!!!!!!: "));
    EXPECT_FALSE(service->IsInvoking("GetIpInfo"));
    EXPECT_EQ(web->Hits(kLookup), 0);
    // Unlike an HTTP failure with a known address, being offline does not start the ads, although
    // an address is cached here too.
    EXPECT_EQ(StartSdk(), 0);
    EXPECT_EQ(Interstitial(), 0);
    EXPECT_EQ(DataCache::Instance().IPData->country, "FR");
}

TEST_F(AddressLookupTest, TheServiceAddressComesFromTheSettingElseFromTheConfiguration) {
    auto& settings = engine::Settings::Instance();
    // The setting ends in a slash and the expected URL has just one before "prod", so host and
    // path must be joined without doubling it.
    settings.SetString(BackgroundDownload::kIpHostSetting, "http://127.0.0.1:9/");
    EXPECT_EQ(BackgroundDownload::IpServiceAddress(), "http://127.0.0.1:9/prod/getAddressInfo");
    settings.DeleteKey(BackgroundDownload::kIpHostSetting);
    const std::string configured = BackgroundDownload::IpServiceAddress();
    // Checks the scheme and the path but not the host, so the configured host can change without
    // touching this test.
    EXPECT_TRUE(configured.starts_with("https://")) << configured;
    EXPECT_TRUE(configured.ends_with("/prod/getAddressInfo")) << configured;
}

}  // namespace
}  // namespace game::sync_jobs
