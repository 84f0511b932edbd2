/*
 * Drives the promotion list request and the picture downloads that follow it, against a loopback
 * game server and web server. Each test scripts the "spread" reply and the picture replies first,
 * then sends Msg_RequsetPlayAds and steps frames until the list lands in DataCache or pictures
 * arrive. Results are read from the service's imageIndex and tryTime counters, its textures by
 * list position, the DataCache flags and the web server's hit counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "src/data/cache/DataCache.h"
#include "src/net/BackgroundDownload.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/net/SyncJobFixture.h"
#include "tests/support/FakeGameServer.h"

namespace game::sync_jobs {
namespace {

using nlohmann::json;
using Reply = testing_support::FakeGameServer::Reply;

class CrossPromotionImagesTest : public SyncJobTest {
protected:
    // A promotion list whose pictures are the given paths of the loopback web server.
    Reply List(bool isOpen, const std::vector<std::string>& pictures) const {
        // Starting from json::array() keeps an empty picture list a JSON array; a default json
        // value would be dumped as null.
        json ads = json::array();
        for (const auto& p : pictures)
            ads.push_back({{"type", "game" + p},
                           {"image", web->Url(p)},
                           {"deepLink", "market://x"},
                           {"impressionLink", ""}});
        return Reply::Json(
            json{{"code", "200"}, {"success", "true"}, {"data", {{"isOpen", isOpen}, {"adList", ads}}}}
                .dump());
    }
    // The recorder is built after the base fixture and released before it in TearDown, so it lives
    // wholly inside the base fixture's lifetime.
    void SetUp() override {
        SyncJobTest::SetUp();
        messages = std::make_unique<testing_support::BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_PlayAdsLoadOver});
    }
    void TearDown() override {
        messages.reset();
        SyncJobTest::TearDown();
    }
    int LoadOver() const { return messages->Count(MessageDefine::Msg_PlayAdsLoadOver); }
    std::unique_ptr<testing_support::BusRecorder> messages;
};

TEST_F(CrossPromotionImagesTest, ARefusedListIsAskedAgainAfterASecondAndAClosedListDownloadsNothing) {
    // The queued refusal answers the first request, the standing reply the ones after it.
    server.QueueReplies("spread", {Reply::Json(R"({"code":"9","success":"false"})")});
    server.SetReply("spread", List(false, {"/a.png", "/b.png"}));
    web->Set("/a.png", {200, "A"});
    web->Set("/b.png", {200, "B"});
    Send(MessageDefine::Msg_RequsetPlayAds);
    // The pending invoke shows that the refusal has been handled; time stepped before that would
    // not count towards the delay.
    ASSERT_TRUE(Pump([&] { return service->IsInvoking("RequestCrossPromotion"); }));
    // 0.9 s stays short of the one-second delay and 0.9 + 0.15 = 1.05 s passes it, so the two
    // steps bracket the retry.
    engine::World::Instance().Step(0.9f);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestsTo("spread").size(), 1u) << "asked again too early";
    engine::World::Instance().Step(0.15f);
    ASSERT_TRUE(Pump([&] { return DataCache::Instance().playAdsInfoData.adList.size() == 2; }));
    EXPECT_EQ(server.RequestsTo("spread").size(), 2u);
    EXPECT_FALSE(DataCache::Instance().playAdsInfoData.isOpen);
    ASSERT_TRUE(Advance(2));
    EXPECT_EQ(web->Hits("/a.png") + web->Hits("/b.png"), 0);
    EXPECT_EQ(LoadOver(), 0);
    EXPECT_FALSE(DataCache::Instance().isLoadPlayOver);
}

TEST_F(CrossPromotionImagesTest, EveryPictureStoredAtItsEntryAnnouncesTheLoadOnce) {
    server.SetReply("spread", List(true, {"/a.png", "/b.png", "/c.png"}));
    web->Set("/a.png", {200, "A-bytes"});
    // The first request for /b.png gets the 503 and the next one the 200: one failure, hence
    // tryTime 1 and two hits.
    web->Queue("/b.png", {{503, ""}});
    web->Set("/b.png", {200, "B-bytes"});
    web->Set("/c.png", {200, "C-bytes"});
    Send(MessageDefine::Msg_RequsetPlayAds);
    ASSERT_TRUE(Pump([&] { return LoadOver() > 0; }));
    // Settling after the first announcement gives a second one time to show up, so the count means
    // exactly once.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(LoadOver(), 1);
    EXPECT_TRUE(DataCache::Instance().isLoadPlayOver);
    EXPECT_EQ(service->imageIndex, 3);
    EXPECT_EQ(service->tryTime, 1);
    EXPECT_EQ(web->Hits("/b.png"), 2);
    const char* bytes[] = {"A-bytes", "B-bytes", "C-bytes"};
    // Comparing each position with the bytes of its own path catches a picture stored at the wrong
    // entry.
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(service->PlayAdsTexture(i)) << i;
        EXPECT_EQ(*service->PlayAdsTexture(i), bytes[i]);
    }
    EXPECT_FALSE(service->PlayAdsTexture(3));
    EXPECT_TRUE(log.Contains("LoadPlayImages ---- " + web->Url("/c.png")));
    EXPECT_TRUE(log.Contains("OnGetCrossPromotion ==== "));
}

// Failures are counted over the whole run: nine are retried at once, the tenth and any later one are not.
TEST_F(CrossPromotionImagesTest, OnlyNineFailedPicturesAreRetriedInARun) {
    server.SetReply("spread", List(true, {"/gone.png", "/ok.png"}));
    web->Set("/gone.png", {404, ""});
    web->Set("/ok.png", {200, "OK"});
    Send(MessageDefine::Msg_RequsetPlayAds);
    // The first attempt and nine retries make ten failures, so /gone.png has ten hits when the
    // retries end.
    ASSERT_TRUE(Pump([&] { return service->tryTime == 10; }));
    ASSERT_TRUE(Advance(2));
    EXPECT_EQ(web->Hits("/gone.png"), 10);
    EXPECT_EQ(service->tryTime, 10);
    EXPECT_TRUE(service->PlayAdsTexture(1));
    EXPECT_FALSE(service->PlayAdsTexture(0));
    EXPECT_EQ(LoadOver(), 0);
    EXPECT_FALSE(DataCache::Instance().isLoadPlayOver);

    // tryTime carries on from 10: the new failure makes it 11 and is not retried, so /gone.png
    // gains a single hit.
    Send(MessageDefine::Msg_RequsetPlayAds);
    ASSERT_TRUE(Pump([&] { return web->Hits("/ok.png") == 2 && service->PlayAdsTexture(1); }));
    ASSERT_TRUE(Advance(2));
    EXPECT_EQ(web->Hits("/gone.png"), 11);
    EXPECT_EQ(service->tryTime, 11);
    EXPECT_EQ(LoadOver(), 0);
}

// A newer list replaces the older one whole: a picture of the older list arriving late is not counted.
TEST_F(CrossPromotionImagesTest, PicturesOfAReplacedListAreDropped) {
    server.QueueReplies("spread", {List(true, {"/slow.png"})});
    server.SetReply("spread", List(true, {"/new.png"}));
    web->Set("/slow.png", {200, "OLD", 300});
    web->Set("/new.png", {200, "NEW"});
    Send(MessageDefine::Msg_RequsetPlayAds);
    // The old download must be under way before the second list is asked for, or nothing would be
    // left to arrive late.
    ASSERT_TRUE(Pump([&] { return web->Hits("/slow.png") >= 1; }));
    Send(MessageDefine::Msg_RequsetPlayAds);
    ASSERT_TRUE(Pump([&] { return LoadOver() > 0; }));
    ASSERT_TRUE(Settle());  // the old picture, if still on its way, arrives meanwhile
    EXPECT_EQ(web->Hits("/slow.png"), 1);
    EXPECT_EQ(LoadOver(), 1);
    // Counting the old picture as well would give 2.
    EXPECT_EQ(service->imageIndex, 1);
    ASSERT_TRUE(service->PlayAdsTexture(0));
    EXPECT_EQ(*service->PlayAdsTexture(0), "NEW");
}

}  // namespace
}  // namespace game::sync_jobs
