#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "src/data/DataCache.h"
#include "src/data/GameData.h"
#include "src/data/ProjectConst.h"
#include "src/data/UserData.h"
#include "src/home/HomeGamePanel.h"
#include "src/home/LoginCondom.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TipsSingleButtonWindow.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

class LoginReplyTest : public data_test::DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        reply = LoginReply();
    }
    UserData& user() { return UserData::GetInstance(); }
    engine::Settings& settings() { return engine::Settings::Instance(); }
    bool Apply() { return user().JsonToUserData(reply.dump()); }
    void ExpectFailedLogin() {
        EXPECT_TRUE(user().user_id.empty());
        EXPECT_FALSE(HttpNetWork::isLogin);
        Step(3);
        engine::GameObject* dialog = Root(UIWindowName::TipsSingleButton);
        ASSERT_NE(dialog, nullptr) << "the one-button dialog is open";
        EXPECT_EQ(testing_support::UiDriver::ReadText(dialog, "Bg/contentTxt"),
                  "Network error!can not connect to server!");
        EXPECT_EQ(testing_support::UiDriver::ReadText(dialog, "Bg/Button/ButtonTxt"), "Exit");
    }

    json reply;
};

TEST_F(LoginReplyTest, AcceptedReplyFillsTheRecordAndSendsTheSyncMessagesInOrder) {
    reply["data"]["facebook_reward"] = true;
    reply["data"]["country"]["name"] = "TW";
    Record({MessageDefine::Msg_RequestLadderInfo, MessageDefine::Msg_RequestRankInfo,
            MessageDefine::Msg_RequestNationalInfo, MessageDefine::Msg_RequestGlobalInfo,
            MessageDefine::Msg_RequestAdLimitInfo, MessageDefine::Msg_UploadCountry,
            MessageDefine::Msg_RequestCashInfo, MessageDefine::Msg_RequestLevelInfo,
            MessageDefine::Msg_CashUpdate, MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_NationUpdate,
            MessageDefine::EQUIP_CHANGE, MessageDefine::Msg_GetAsymmetricMatchInfo});

    ASSERT_TRUE(Apply());
    EXPECT_EQ(
        messages->Names(),
        (Names{"Msg_RequestLadderInfo", "Msg_RequestRankInfo", "Msg_RequestNationalInfo",
               "Msg_RequestGlobalInfo", "Msg_RequestAdLimitInfo", "Msg_UploadCountry", "Msg_RequestCashInfo",
               "Msg_RequestLevelInfo", "Msg_CashUpdate", "Msg_CoinUpdate", "Msg_NationUpdate"}));
    EXPECT_EQ(user().GetCash(), 70) << "the home panel grants the 50 with its animation";
    EXPECT_EQ(settings().GetString("new_cash"), "70");
    EXPECT_TRUE(HomeGamePanel::showAward);
    EXPECT_EQ(user().GetNation(), "TPE");
    EXPECT_EQ(settings().GetString("nation"), "TPE");
    EXPECT_EQ(user().GetCoin(), 5000);

    EXPECT_EQ(user().user_id, "u1001");
    EXPECT_TRUE(HttpNetWork::isLogin);
    EXPECT_EQ(user().newConfigTag, "");
    EXPECT_EQ(user().facebook_name, "Rob");
    EXPECT_EQ(user().selectHead, 7);
    EXPECT_EQ(user().selectHeadFrame, 3);
    EXPECT_EQ(user().created_at, 1766800000);
    EXPECT_EQ(user().FreeNationCount, 1);
    EXPECT_EQ(user().ChangeNationCost, 200);
    EXPECT_EQ(user().share_reward, 8);
    EXPECT_FALSE(user().map_ad);
    EXPECT_TRUE(user().popGift);
    EXPECT_EQ(user().GetEquipBow(), 102);
    EXPECT_EQ(user().GetEquipSight(), 303);
    EXPECT_EQ(settings().GetInt("EquipSight"), 303);

    const DataCache& cache = DataCache::Instance();
    EXPECT_TRUE(cache.bonus);
    EXPECT_TRUE(cache.doubleTip);
    EXPECT_EQ(cache.unreadEmails, 2);
    EXPECT_EQ(cache.current_week, "2026-52");
    EXPECT_EQ(cache.special_time, 3600);
    EXPECT_EQ(cache.unlockHeads.size(), 18u);
    EXPECT_EQ(cache.unlockFrames, (std::vector<int>{0, 3}));
    EXPECT_FALSE(GameData::isOpenNewArena);
    EXPECT_TRUE(GameData::isShowRank);
    EXPECT_FALSE(GameData::isOpenRewardAndAds);

    const GameData& data = GameData::GetInstance();
    EXPECT_FALSE(data.ItemData.empty()) << "the tables of the variant are read";
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 95);
    ASSERT_EQ(data.OwnItemDic.size(), 4u);
    EXPECT_EQ(data.OwnItemDic.at(102).id, 10203);
    EXPECT_EQ(data.OwnItemDic.at(102).exp, 4);
    EXPECT_EQ(user().GetEquipBowData().id, 10203);
    auto file = engine::FileStore::ReadText(OwnData::kFileName);
    ASSERT_TRUE(file);
    EXPECT_EQ(json::parse(*file)["items"][0], (json{{"id", 10203}, {"exp", 4}, {"cate_id", 102}}));
}

TEST_F(LoginReplyTest, AsymmetricGroupAlsoAsksForItsArenasLast) {
    reply["data"]["asymmetric"] = true;
    Record({MessageDefine::Msg_RequestLevelInfo, MessageDefine::Msg_GetAsymmetricMatchInfo});
    ASSERT_TRUE(Apply());
    EXPECT_EQ(messages->Names(), (Names{"Msg_RequestLevelInfo", "Msg_GetAsymmetricMatchInfo"}));
    EXPECT_TRUE(user().asymmetric);
    EXPECT_EQ(user().GetCash(), 120);
    EXPECT_FALSE(HomeGamePanel::showAward);
}

TEST_F(LoginReplyTest, GroupBReadsTheNewVariant) {
    reply["data"]["user_tag"] = "B";
    ASSERT_TRUE(Apply());
    EXPECT_EQ(user().newConfigTag, "New");
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 100) << "from config/vx_globalConfigNew";
    EXPECT_NE(GameData::GetInstance().HuntingAnimalDic.at(1).animalSkin.find("winter"), std::string::npos);
}

TEST_F(LoginReplyTest, OnlyTheListedCategoriesChangeWithoutABusMessage) {
    user().EquipArrow(207);
    user().EquipSight(309);
    reply["data"]["item_id"] = json::array({"11502"});
    Record({MessageDefine::EQUIP_CHANGE});
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(messages->Empty());
    EXPECT_EQ(user().GetEquipBow(), 115);
    EXPECT_EQ(settings().GetInt("EquipBow"), 115);
    EXPECT_EQ(user().GetEquipArrow(), 207);
    EXPECT_EQ(user().GetEquipSight(), 309);
}

TEST_F(LoginReplyTest, EmptyOwnItemsEmptyTheOwnedTableAndItsFile) {
    GameData::GetInstance().LoginBeforeReadData();
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.size(), 3u) << "the starter items before any login";
    reply["data"]["own_items"] = json::array();
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(GameData::GetInstance().OwnItemDic.empty());
    EXPECT_EQ(json::parse(*engine::FileStore::ReadText(OwnData::kFileName)),
              (json{{"items", json::array()}}));
}

TEST_F(LoginReplyTest, SceneDrawKeepsAnEarlierDrawAndFullPercentagesForceTheVariant) {
    struct Case {
        int percent;
        int storedRand;  // -1: nothing stored
        int storedOld;
        bool expectOld;
        int expectRand;
    };
    const Case cases[] = {
        {37, 1, 0, false, 1},  // an earlier draw is kept
        {37, 1, 1, true, 1},
        {100, 1, 0, true, 0},  // forced, and the next partial value draws again
        {0, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        settings().DeleteAll();
        if (c.storedRand >= 0) {
            settings().SetInt("randScene", c.storedRand);
            settings().SetInt("useOldScene", c.storedOld);
        }
        reply["data"]["test_percent"] = c.percent;
        log.Clear();
        ASSERT_TRUE(Apply());
        EXPECT_EQ(user().useOldScene, c.expectOld) << c.percent;
        EXPECT_EQ(settings().GetInt("randScene"), c.expectRand) << c.percent;
        EXPECT_FALSE(log.Contains("Scene test: drew")) << "no new draw at " << c.percent;
    }

    // With "randScene" 0 a partial value draws and stores the draw.
    reply["data"]["test_percent"] = 37;
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(log.Contains("Scene test: drew"));
    EXPECT_EQ(settings().GetInt("randScene"), 1);
    EXPECT_EQ(settings().GetInt("useOldScene"), user().useOldScene ? 1 : 0);
}

TEST_F(LoginReplyTest, EmptyUserIdOpensTheNetworkErrorDialogAndStaysLoggedOut) {
    reply["data"]["user_id"] = "";
    EXPECT_FALSE(Apply());
    ExpectFailedLogin();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JsonToUserData_ErrorException:"));
    EXPECT_FALSE(log.Contains("c-77")) << "the connection id is masked in the log";
}

// A reply that cannot be applied whole leaves the earlier login's record, tables and settings as they were.
TEST_F(LoginReplyTest, AReplyThatCannotBeAppliedWholeChangesNothing) {
    ASSERT_TRUE(Apply());
    const int64_t coin = user().GetCoin();
    const size_t bows = GameData::GetInstance().BowLevelDic.size();
    const double control = GameData::GetInstance().BowLevelDic.at(10101).controllability;
    UseResourceCopy();
    RemoveResource("config/huntAnimalConfigNew");

    struct Case {
        const char* what;
        std::function<void(json&)> change;
    };
    const Case cases[] = {
        {"missing table of the new variant", [](json& r) { r["data"]["user_tag"] = "B"; }},
        {"text balance", [](json& r) { r["data"]["coin"] = "lots"; }},
        {"created_at not a number", [](json& r) { r["data"]["created_at"] = "yesterday"; }},
        {"item id not a level id", [](json& r) { r["data"]["item_id"] = json::array({"1x"}); }},
        {"item id of six digits", [](json& r) { r["data"]["item_id"] = json::array({"101011"}); }},
        {"owned id out of range",
         [](json& r) {
             r["data"]["own_items"] = json::array({{{"id", "99999999999"}, {"exp", 1}}});
         }},
        {"two items of one category",
         [](json& r) {
             r["data"]["own_items"] =
                 json::array({{{"id", "10101"}, {"exp", 1}}, {{"id", "10102"}, {"exp", 1}}});
         }},
        {"id unfit for file names", [](json& r) { r["data"]["user_id"] = "../u1"; }},
        {"not JSON", [](json& r) { r = "garbage"; }},
    };
    Record({MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_RequestLadderInfo});
    for (const Case& c : cases) {
        json bad = LoginReply();
        bad["data"]["coin"] = 999;
        bad["data"]["item_id"] = json::array({"13201"});
        c.change(bad);
        HttpNetWork::isLogin = false;
        messages->Clear();
        std::string text = bad.is_string() ? "{\"data\":" : bad.dump();
        EXPECT_FALSE(user().JsonToUserData(text)) << c.what;
        EXPECT_TRUE(user().user_id.empty()) << c.what;
        EXPECT_FALSE(HttpNetWork::isLogin) << c.what;
        EXPECT_TRUE(messages->Empty()) << c.what;
        EXPECT_EQ(user().GetCoin(), coin) << c.what;
        EXPECT_EQ(user().GetEquipBow(), 102) << c.what;
        EXPECT_EQ(user().newConfigTag, "") << c.what;
        EXPECT_EQ(GameData::GetInstance().BowLevelDic.size(), bows) << c.what;
        EXPECT_DOUBLE_EQ(GameData::GetInstance().BowLevelDic.at(10101).controllability, control) << c.what;
        EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 95) << c.what;
        EXPECT_EQ(GameData::GetInstance().OwnItemDic.size(), 4u) << c.what;
    }
    ExpectFailedLogin();
}

TEST_F(LoginReplyTest, TextFormCoversTheFirst55Fields) {
    std::string error;
    auto condom = JsonMapper::ReadObject<LoginCondom>(reply.dump(), JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(condom) << error;
    std::string text = condom->data.ToString();
    EXPECT_EQ(text.rfind("user_id: u1001, head_id: 7, frame_id: 3, sex: male, ", 0), 0u) << text;
    EXPECT_NE(text.find(", country: {\"cost\":200,\"count\":1,\"name\":\"DE\"}, coin: 5000, "),
              std::string::npos);
    EXPECT_NE(text.find(", pay_user: True, "), std::string::npos);
    EXPECT_TRUE(text.ends_with(", ar_show_status: False")) << text;
    EXPECT_EQ(text.find("user_tag"), std::string::npos);
    size_t pairs = 0;
    for (size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 1)) ++pairs;
    EXPECT_EQ(pairs, 55u);
}

}  // namespace
}  // namespace game
