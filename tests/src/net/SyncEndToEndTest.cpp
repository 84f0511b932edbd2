/*
 * Runs a login and the sync it sets off, from the start scene through the message bus to the
 * cached data, against a scripted game server. The fixture loads the scene, and the test scripts
 * the endpoints, starts recording bus messages and then asks for a relogin. Frames are stepped
 * until the answers have arrived, after which the cache is compared with the scripted values. A
 * second message then loads the entries on top of that logged-in state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/UIManager.h"
#include "src/startup/StartScene.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/LoginChecks.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;


// The data tests' well-formed login reply.
struct LoginReplies : data_test::DataTest {
    using DataTest::LoginReply;
};

class SyncEndToEndTest : public testing_support::ServerTest {
protected:
    // The scene is registered before it is loaded by name, and the login checks are scripted first
    // so that requests from its opening frames find an answer.
    void SetUp() override {
        ServerTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        StartScene::Register();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        testing_support::AnswerLoginChecks(server);
        engine::World::Instance().LoadScene(StartScene::kName);
        testing_support::FrameDriver::Step(2);
    }
    void TearDown() override {
        // The world is reset while the base fixture is still up, undoing the setup in reverse
        // order.
        engine::World::Instance().Reset();
        ServerTest::TearDown();
    }
    void ScriptServer() {
        json login = LoginReplies::LoginReply();
        // The ladder starts out locked, so that the level 0 sent for the realtime type below shows
        // up as an unlock.
        login["data"]["ladder_current"] = -1;
        login["data"]["asymmetric"] = true;
        server.SetReply("login", Reply::Json(login.dump()));
        // Both ladder requests reach this endpoint and differ only in "type". Different levels, 0
        // for realtime and 3 otherwise, show which reply ended up in which cache field.
        server.SetHandler("ladder/rank", [](const FakeGameServer::Request& r) {
            const int level = r.Field("type") == "realtime" ? 0 : 3;
            return Reply::Ok({{"ladder_info", {{"ladder_level", level}, {"reset_time", "600"}}}});
        });
        // Only type "0" is unlocked, so a mix-up of the national and global replies would swap the
        // flags and dots checked later.
        server.SetHandler("rank/info", [](const FakeGameServer::Request& r) {
            return Reply::Ok({{"unlock_status", r.Field("type") == "0"}, {"reset_time", "3600"}});
        });
        server.SetReply("user/adlimit", Reply::Ok({{"ad_limit", 10}, {"ad_last", 9}}));
        server.SetReply("purchase/information", Reply::Ok(json::array({{{"cash", 100}, {"restore_status", true}}})));
        server.SetReply("checkpoint/info", Reply::Ok("2!1,3;2,1"));
        server.SetReply("asymmetric/chest_config", Reply::Ok(json::array({{{"id", 4}, {"quality", 2}}})));
        // The box_id 4 refers to the chest with id 4 above, whose quality 2 is expected in the
        // match info's box_info.
        server.SetReply("asymmetric/info", Reply::Ok(json::array({{{"id", 1}, {"box_id", 4}}})));
        server.SetReply("match/info", Reply::Ok(json::array({{{"id", 1}, {"is_unlock", true}}})));
    }
};

TEST_F(SyncEndToEndTest, LoginReplySyncMessagesFillTheCacheAndAnswerAndEntriesLoadAfterARelogin) {
    ScriptServer();
    // Recording has to start before the relogin or early answers would be missed. The last name
    // listed is the answer to the second message, so the first wait expects six.
    testing_support::BusRecorder answers({"Msg_RequestLadderInfoComplete", "Msg_RequestRankInfoComplete",
                                          "Msg_RequestNationalInfoComplete", "Msg_RequestGlobalInfoComplete",
                                          "Msg_RequestCashInfoComplete", "Msg_RequestLevelInfoComplete",
                                          "Msg_GetEnryInfoSuccess"});
    DataCache& cache = DataCache::Instance();

    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_ReLogin);  // the login window logs in at once
    // The match info and ad data have no message among those recorded, so the wait looks at their
    // cache fields directly.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(
        [&] { return answers.Messages().size() == 6 && cache.asymmetricMatchInfo && cache.AdData; }));
    EXPECT_TRUE(HttpNetWork::isLogin);
    std::vector<std::string> sorted = answers.Entries();  // replies come back in any order
    std::sort(sorted.begin(), sorted.end());
    // Comparing the whole list also catches a duplicate answer or one that reports something other
    // than true.
    EXPECT_EQ(sorted, (std::vector<std::string>{
                          "Msg_RequestCashInfoComplete:true", "Msg_RequestGlobalInfoComplete:true",
                          "Msg_RequestLadderInfoComplete:true", "Msg_RequestLevelInfoComplete:true",
                          "Msg_RequestNationalInfoComplete:true", "Msg_RequestRankInfoComplete:true"}));
    ASSERT_TRUE(cache.rankCheckOutData);
    EXPECT_EQ(cache.rankCheckOutData->ladder_info.ladder_level, 3);
    EXPECT_TRUE(cache.UnlockJustNow) << "the realtime ladder opened the locked ladder";
    EXPECT_EQ(cache.ladder_level, 0);
    EXPECT_TRUE(cache.nationalData->unlock_status);
    EXPECT_FALSE(cache.globalData->unlock_status);
    EXPECT_EQ(cache.rankNationalDot, 1);
    EXPECT_EQ(cache.rankGlobalDot, 0);
    EXPECT_EQ(cache.AdData->ad_last, 9);
    ASSERT_TRUE(cache.cashData);
    EXPECT_TRUE(GameData::isBuyAds);
    EXPECT_TRUE(GameData::GetInstance().LevelSync);
    // The level text scripted for checkpoint/info must survive parsing and come back unchanged.
    EXPECT_EQ(GameData::GetInstance().ConvertLevelsToString(), "2!1,3;2,1");
    EXPECT_EQ((*cache.asymmetricMatchInfo)[0].box_info.quality, 2);
    EXPECT_EQ(server.RequestsTo("user/adlimit")[0].Field("watch_times"), "0");

    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_GetEnryInfo);
    // The recorder still holds the first six answers, so the entry reply makes seven and must be
    // the last.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return answers.Messages().size() == 7; }));
    EXPECT_EQ(answers.Entries().back(), "Msg_GetEnryInfoSuccess");
    ASSERT_TRUE(cache.entryData);
    EXPECT_EQ(cache.entryData->data.size(), 1u);
}

}  // namespace
}  // namespace game
