/*
 * Feeds server login replies to UserData and checks everything a login touches: the player record,
 * settings, config tables, owned items, bus messages, analytics and attribution. Each test starts
 * from a valid reply, edits a few members and applies it as text, so parsing and applying are
 * tested together. An accepted reply logs the player in and sends its messages in a fixed order,
 * while a refused one logs the player out, opens a dialog and leaves the earlier data as it was.
 * Settings stand for the device and outlast a change of player, which the tests for events sent
 * once per device build on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/FileStore.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/LoginCondom.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConst.h"
#include "src/home/lobby/HomeGamePanel.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "tests/src/data/DataFixture.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// The reply member is rebuilt in SetUp for every test. Tests change it first and call Apply
// afterwards; a change made later has no effect until the next Apply.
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
        // The dialog is not there at once: a few frames must pass before it can be found under its
        // window name.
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
    // Without the asymmetric group this reward holds back 50 of the 120 cash in the reply, so the
    // balance shows 70 until the home panel has played its animation.
    reply["data"]["facebook_reward"] = true;
    reply["data"]["country"]["name"] = "TW";
    // Also listens for EQUIP_CHANGE and Msg_GetAsymmetricMatchInfo, which must not come: the whole
    // list is compared below, so an extra or misplaced message fails the test.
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
    // The reply said "TW"; the code is translated on the way in, and the setting stores the
    // translated form as well.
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
    // The zoom limit tells the config variants apart: 95 in the default one, 100 in the "New" one.
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 95);
    ASSERT_EQ(data.OwnItemDic.size(), 4u);
    // Owned items are keyed by category, which is the level id without its last two digits: 10203
    // / 100 = 102. A category therefore holds one item at a time, at its current level.
    EXPECT_EQ(data.OwnItemDic.at(102).id, 10203);
    EXPECT_EQ(data.OwnItemDic.at(102).exp, 4);
    EXPECT_EQ(user().GetEquipBowData().id, 10203);
    auto file = engine::FileStore::ReadText(OwnData::kFileName);
    ASSERT_TRUE(file);
    // The owned items are also written to a file, with the ids turned into numbers and the
    // category stored beside them.
    EXPECT_EQ(json::parse(*file)["items"][0], (json{{"id", 10203}, {"exp", 4}, {"cate_id", 102}}));
}

// The connection id a sync request made on the first of the login's messages would carry.
Names& Carried() {
    // Static because the listener below is a plain function with no access to a fixture. It
    // outlives a test, so the test clears it before use.
    static Names carried;
    return carried;
}
void RecordConnection(const funmsg::Payload&) { Carried().push_back(UserData::GetInstance().connection_id); }

TEST_F(LoginReplyTest, TheLoginsLanguageGivesWayOnlyToAChoiceTheServerHasNotTaken) {
    auto& table = engine::LocalizationTable::Instance();
    table.SetTranslation("Back", "French", "Retour");
    table.SetTranslation("Back", "German", "Zurück");
    reply["data"]["language"] = "German";
    for (const bool unsent : {true, false}) {
        SCOPED_TRACE(unsent ? "a choice not uploaded" : "nothing waiting");
        // Both passes start in French, so ending in French means that the reply's German was held
        // off, and ending in German that it was taken.
        ASSERT_TRUE(table.SetCurrentLanguage("French"));
        if (unsent) {
            // The key marks a choice that has not been uploaded yet. While it is there the
            // player's own choice wins over the server's older one.
            settings().SetString(UserData::kLanguageUnsentKey, "French");
        } else {
            settings().DeleteKey(UserData::kLanguageUnsentKey);
        }
        ASSERT_TRUE(Apply());
        EXPECT_EQ(table.CurrentLanguage(), unsent ? "French" : "German");
    }
}

TEST_F(LoginReplyTest, TheSyncRequestsOfTheLoginCarryItsConnectionId) {
    // An earlier id is planted so that a message sent before the new id was stored would record
    // "c-earlier" instead of "c-77".
    user().connection_id = "c-earlier";
    Carried().clear();
    const funmsg listen = funmsg::Static(&RecordConnection);
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_RequestLadderInfo, listen);
    ASSERT_TRUE(Apply());
    // Takes the same listener off the shared bus again, so later logins do not go on adding to the
    // list.
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_RequestLadderInfo, listen);
    EXPECT_EQ(Carried(), Names{"c-77"});
}

TEST_F(LoginReplyTest, AsymmetricGroupAlsoAsksForItsArenasLast) {
    reply["data"]["asymmetric"] = true;
    Record({MessageDefine::Msg_RequestLevelInfo, MessageDefine::Msg_GetAsymmetricMatchInfo});
    ASSERT_TRUE(Apply());
    // The extra request comes after the last regular one, so Msg_RequestLevelInfo is recorded as
    // the point it has to follow.
    EXPECT_EQ(messages->Names(), (Names{"Msg_RequestLevelInfo", "Msg_GetAsymmetricMatchInfo"}));
    EXPECT_TRUE(user().asymmetric);
    // No binding reward in this reply, so the full 120 shows and no award waits for the home
    // panel.
    EXPECT_EQ(user().GetCash(), 120);
    EXPECT_FALSE(HomeGamePanel::showAward);
}

TEST_F(LoginReplyTest, GroupBReadsTheNewVariant) {
    // Group "B" selects the tables whose names end in "New"; both the global config and the animal
    // table have to come from that set.
    reply["data"]["user_tag"] = "B";
    ASSERT_TRUE(Apply());
    EXPECT_EQ(user().newConfigTag, "New");
    EXPECT_FLOAT_EQ(ProjectConst::MaxZoom, 100) << "from config/vx_globalConfigNew";
    EXPECT_NE(GameData::GetInstance().HuntingAnimalDic.at(1).animalSkin.find("winter"), std::string::npos);
}

TEST_F(LoginReplyTest, OnlyTheListedCategoriesChangeWithoutABusMessage) {
    // Arrow and sight are set by hand before the login, because the reply's item list will name a
    // bow and nothing else.
    user().EquipArrow(207);
    user().EquipSight(309);
    reply["data"]["item_id"] = json::array({"11502"});
    Record({MessageDefine::EQUIP_CHANGE});
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(messages->Empty());
    // The text "11502" stands for level 2 of category 115, and it is the category that counts as
    // equipped. Categories absent from the list keep the player's choice, and no EQUIP_CHANGE goes
    // out.
    EXPECT_EQ(user().GetEquipBow(), 115);
    EXPECT_EQ(settings().GetInt("EquipBow"), 115);
    EXPECT_EQ(user().GetEquipArrow(), 207);
    EXPECT_EQ(user().GetEquipSight(), 309);
}

TEST_F(LoginReplyTest, EmptyOwnItemsEmptyTheOwnedTableAndItsFile) {
    // Fills in the starter items first, so the empty table afterwards is the login's doing and not
    // just a table that was never filled.
    GameData::GetInstance().LoginBeforeReadData();
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.size(), 3u) << "the starter items before any login";
    reply["data"]["own_items"] = json::array();
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(GameData::GetInstance().OwnItemDic.empty());
    // The file is rewritten with an empty list instead of being left alone; otherwise the next
    // start would bring the old items back.
    EXPECT_EQ(json::parse(*engine::FileStore::ReadText(OwnData::kFileName)),
              (json{{"items", json::array()}}));
}

// The percentage picks the old or new scene for a share of the players. "randScene" 1 means a draw
// was made and "useOldScene" holds its result. At 37 the stored draw decides; at 100 or 0 the
// scene is forced and "randScene" goes back to 0, so a later partial value draws afresh.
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
        // Settings carry over between rows, so the draw stored by the previous row has to go
        // first.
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
    // The last row of the table forced the scene and left "randScene" at 0, which is the state
    // that this draw needs.
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(log.Contains("Scene test: drew"));
    EXPECT_EQ(settings().GetInt("randScene"), 1);
    // The draw is random, so the test does not expect a certain scene, only that memory and
    // settings agree on it.
    EXPECT_EQ(settings().GetInt("useOldScene"), user().useOldScene ? 1 : 0);
}

TEST_F(LoginReplyTest, EmptyUserIdOpensTheNetworkErrorDialogAndStaysLoggedOut) {
    reply["data"]["user_id"] = "";
    // An empty id takes the same way out as a broken reply: false, no player, an error in the log
    // and the dialog.
    EXPECT_FALSE(Apply());
    ExpectFailedLogin();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JsonToUserData_ErrorException:"));
    EXPECT_FALSE(log.Contains("c-77")) << "the connection id is masked in the log";
}

// A reply that cannot be applied whole, after an accepted one, logs the player out and leaves the earlier
// login's record, tables and settings as they were.
TEST_F(LoginReplyTest, AReplyThatCannotBeAppliedWholeChangesNothing) {
    // An accepted login comes first, so there are tables and balances that a bad reply could
    // spoil; the values taken below are the yardstick.
    ASSERT_TRUE(Apply());
    const int64_t coin = user().GetCoin();
    const size_t bows = GameData::GetInstance().BowLevelDic.size();
    const double control = GameData::GetInstance().BowLevelDic.at(10101).controllability;
    // The table is removed from a copy, so the resources used by other tests stay whole. Only the
    // row that asks for group "B" misses it; the valid replies in between use the default variant.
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
             // Eleven digits do not fit the id's range, so the number must be refused and not cut
             // down.
             r["data"]["own_items"] = json::array({{{"id", "99999999999"}, {"exp", 1}}});
         }},
        {"two items of one category",
         [](json& r) {
             // 10101 and 10102 both belong to category 101, and the owned table has one place per
             // category.
             r["data"]["own_items"] =
                 json::array({{{"id", "10101"}, {"exp", 1}}, {{"id", "10102"}, {"exp", 1}}});
         }},
        {"id unfit for file names", [](json& r) { r["data"]["user_id"] = "../u1"; }},
        {"not JSON", [](json& r) { r = "garbage"; }},
    };
    Record({MessageDefine::Msg_CoinUpdate, MessageDefine::Msg_RequestLadderInfo});
    for (const Case& c : cases) {
        json bad = LoginReply();
        // Coins and equipment differ from the accepted reply, so one that was applied halfway
        // would show up in the checks below. The row's own change comes last and may override
        // them.
        bad["data"]["coin"] = 999;
        bad["data"]["item_id"] = json::array({"13201"});
        c.change(bad);
        // Logs in again before each bad reply; otherwise the logged-out state left by the previous
        // row would make the logout checks pass by themselves.
        ASSERT_TRUE(Apply()) << c.what;
        ASSERT_TRUE(HttpNetWork::isLogin) << c.what;
        // Forgets the messages of the good login just made, so anything found later came from the
        // bad one.
        messages->Clear();
        // Dumping a plain string would still give valid JSON, so for that row the text is replaced
        // by an object that breaks off after its first member name.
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
    // Checked once after the loop: the last failure must have left the player logged out with the
    // dialog open.
    ExpectFailedLogin();
}

// The login reply's analytics and attribution milestones, on a release build of a store channel on a phone
// (where every event goes out), with the shipped attribution settings.
class LoginMilestoneTest : public LoginReplyTest {
protected:
    void SetUp() override {
        LoginReplyTest::SetUp();
        fakes = std::make_unique<testing_support::PlatformFakes>();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        // Debug and release builds report differently, so the flag is set here for each test; one
        // of the tests switches it on.
        ProjectConst::IsDebug = false;
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        // With no offset the day limits fall at midnight UTC, so the day counts do not depend on
        // the machine's time zone. The clock takes milliseconds, hence kNow * 1000.
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetFixed(kNow * 1000);
        Statistics::IsSupportFirebase();
        Step(2);
    }
    void TearDown() override {
        // The fakes go before the base fixture is torn down, the reverse of the order in which
        // they were built.
        fakes.reset();
        LoginReplyTest::TearDown();
    }
    // The attribution tokens sent so far, then forgets them.
    Names TakeAttribution() { return std::exchange(fakes->attribution.events, {}); }
    // Returns the names in the order sent and empties the list, so each call covers just the time
    // since the one before.
    Names TakeAppEvents() {
        Names names;
        for (const auto& e : fakes->analytics.appEvents) names.push_back(e.name);
        fakes->analytics.appEvents.clear();
        return names;
    }
    // The shipped token of an attribution role; fails the test when the settings lack it.
    static std::string Token(const char* role) {
        std::string token = Statistics::EventToken(role);
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns nothing.
        EXPECT_EQ(token.size(), 6u) << "attribution settings give role \"" << role << "\" a token";
        return token;
    }
    json FirebaseFile() {
        std::optional<std::string> text = RecordFile::ReadText("/FirebaseRecord_u1001.txt");
        // Without a file the result is a null JSON value. Looking up a member then yields null, so
        // a comparison fails normally instead of throwing.
        return text ? json::parse(*text) : json();
    }

    static constexpr int64_t kNow = 1773144000;  // 2026-03-10 12:00 UTC
    static constexpr int64_t kDay = 86400;
    std::unique_ptr<testing_support::PlatformFakes> fakes;
};

TEST_F(LoginMilestoneTest, LoginCountsTheLoginDayRunOfTheStoredRecord) {
    // A fresh player: the first login day is stored, nothing is sent.
    ASSERT_TRUE(Apply());
    // The reply's account was made about 73 days before kNow, and a login run of one day is too
    // short to report.
    EXPECT_TRUE(TakeAppEvents().empty());
    EXPECT_EQ(FirebaseFile()["threeDayLoginTime"], kNow);
    EXPECT_EQ(FirebaseFile()["threeDayNum"], 1);

    // The stored run began yesterday with two logins, while the record held in memory is fresh: only a
    // count made on the record read from the file ends the run.
    user().firebaseRecord.threeDayLoginTime = kNow - kDay;
    user().firebaseRecord.threeDayNum = 2;
    // The order is the point: the run is written to the file while memory holds it, and only then
    // is memory replaced by a fresh record.
    ASSERT_TRUE(user().WriteFirebaseRecord());
    user().firebaseRecord = FirebaseRecord();
    ASSERT_TRUE(Apply());
    // Two stored days plus today make three, so the run is reported and both its count and its
    // start go back to 0.
    EXPECT_EQ(TakeAppEvents(), (Names{"Act_Login3DaysEvent", "Act_Login3DaysUser"}));
    EXPECT_EQ(FirebaseFile()["threeDayNum"], 0);
    EXPECT_EQ(FirebaseFile()["threeDayLoginTime"], 0);
    EXPECT_EQ(FirebaseFile()["firstLoginThreeDay"], true);
}

TEST_F(LoginMilestoneTest, LoginDayEventCountsTheAccountsFirstMonth) {
    struct Case {
        int64_t createdAgo;  // seconds before now
        Names events;
    };
    // The number in the name is the count of full days since the account was made, plus one: 86399
    // seconds give 0 + 1 = 1, and 30 days give 31. From 31 days on nothing is sent.
    const Case cases[] = {
        {0, {"Login_map_new_1"}},
        {kDay - 1, {"Login_map_new_1"}},
        {kDay, {"Login_map_new_2"}},
        {30 * kDay, {"Login_map_new_31"}},
        {31 * kDay, {}},
    };
    // Zero forces the new scene; a partial value would draw at random and make the event name
    // unpredictable.
    reply["data"]["test_percent"] = 0;  // the new scene's event names
    for (const Case& c : cases) {
        reply["data"]["created_at"] = std::to_string(kNow - c.createdAgo);
        fakes->analytics.designEvents.clear();
        ASSERT_TRUE(Apply()) << c.createdAgo;
        EXPECT_EQ(fakes->analytics.designEvents, c.events) << "account made " << c.createdAgo << " s ago";
    }
}

TEST_F(LoginMilestoneTest, DebugBuildsNameTheTestDeviceAndTheFirstLoginFetchesSpareCodes) {
    ASSERT_TRUE(Apply());
    EXPECT_TRUE(log.Contains("verificationCode")) << "the code cache is made, and it asks for a code";
    // Only the debug flag differs between the passes, so the device line has to appear or vanish
    // with it.
    for (bool debug : {false, true}) {
        ProjectConst::IsDebug = debug;
        log.Clear();
        ASSERT_TRUE(Apply());
        EXPECT_EQ(log.Contains("TestDevice: " + SDKManager::GetDeviceId()), debug);
    }
}

TEST_F(LoginMilestoneTest, SocialBindingSendsItsAttributionPairOncePerDevice) {
    struct Case {
        const char* what;
        bool reward;
        int storedBindFB;  // -1: nothing stored
        Names attribution;
        bool bindFBAfter;
        int64_t cash;
    };
    // Looked up once, in sending order: the event first, then the one for the user.
    const Names pair = {Token("bindFacebook"), Token("bindFacebookUser")};
    // Two things are kept apart: the cash reward follows the reply each time, while the
    // attribution pair follows the "bindFB" mark on the device. In the second row the mark is
    // already 1, so 50 cash are still held back (120 - 50 = 70) but no pair goes out.
    const Case cases[] = {
        {"first binding on this device", true, -1, pair, true, 70},
        {"bound before on this device", true, 1, {}, true, 70},
        {"no binding reward", false, -1, {}, false, 120},
    };
    for (const Case& c : cases) {
        // Stands for a new device; without it the mark left by the first row would carry over into
        // the next ones.
        settings().DeleteAll();
        if (c.storedBindFB >= 0) settings().SetInt("bindFB", c.storedBindFB);
        reply["data"]["facebook_reward"] = c.reward;
        fakes->analytics.resourceEvents.clear();
        TakeAttribution();

        ASSERT_TRUE(Apply()) << c.what;
        EXPECT_EQ(TakeAttribution(), c.attribution) << c.what;
        EXPECT_EQ(settings().GetInt("bindFB", 0) == 1, c.bindFBAfter) << c.what;
        EXPECT_EQ(user().GetCash(), c.cash) << c.what;
        // The grant is reported whenever the reply carries the reward, even if the device was
        // bound before.
        ASSERT_EQ(fakes->analytics.resourceEvents.size(), c.reward ? 1u : 0u) << c.what;
        if (c.reward) {
            const ResourceEvent& grant = fakes->analytics.resourceEvents[0];
            EXPECT_EQ(grant.flow, ResourceFlow::Source);
            EXPECT_EQ(grant.currency, "cash");
            EXPECT_FLOAT_EQ(grant.amount, 50);
            EXPECT_EQ(grant.itemType, "cashItem");
            EXPECT_EQ(grant.itemId, "bindFacebook");
        }

        // The same reply again: the mark set by the first login must now hold the pair back.
        ASSERT_TRUE(Apply()) << c.what;
        EXPECT_TRUE(TakeAttribution().empty()) << "a relogin sends no second pair: " << c.what;
    }
}

TEST_F(LoginMilestoneTest, SpendMilestonesGoOutOncePerDeviceAtTheirThresholds) {
    struct Case {
        int spentCash;
        int spentCoin;
        int storedCash;  // -1: nothing stored
        Names attribution;
        int cashAfter;
        int coinAfter;
    };
    const std::string cash = Token("spendCash");
    const std::string coin = Token("spendCoin");
    // The thresholds are inclusive: 50 cash and 2000 coins send, 49 and 1999 do not. A stored 1
    // silences the cash milestone while coins are still judged by themselves; a stored 0 counts
    // the same as nothing stored.
    const Case cases[] = {
        {50, 2000, -1, {cash, coin}, 1, 1}, {49, 1999, -1, {}, 0, 0},  {50, 2000, 1, {coin}, 1, 1},
        {0, 2000, -1, {coin}, 0, 1},        {120, 0, 0, {cash}, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.spentCash) + " cash, " + std::to_string(c.spentCoin) +
                                 " coins, stored " + std::to_string(c.storedCash);
        settings().DeleteAll();
        if (c.storedCash >= 0) settings().SetInt("DailyCash", c.storedCash);
        // The end of the previous pass left "u2002" in the reply, so the first player is put back
        // here.
        reply["data"]["user_id"] = "u1001";
        reply["data"]["consumption_cash"] = c.spentCash;
        reply["data"]["consumption_coin"] = c.spentCoin;
        TakeAttribution();

        ASSERT_TRUE(Apply()) << what;
        EXPECT_EQ(TakeAttribution(), c.attribution) << what;
        EXPECT_EQ(settings().GetInt("DailyCash", 0), c.cashAfter) << what;
        EXPECT_EQ(settings().GetInt("DailyCoin", 0), c.coinAfter) << what;

        // Another player with the same spending sends nothing more, because the marks belong to
        // the device and not to the account. In the row below both thresholds there was nothing to
        // send in the first place.
        reply["data"]["user_id"] = "u2002";
        ASSERT_TRUE(Apply()) << what;
        EXPECT_TRUE(TakeAttribution().empty()) << "another player on this device: " << what;
    }
}

TEST_F(LoginReplyTest, ArenaOpenFileFollowsEachLoginsLockStatus) {
    // Locks and then unlocks again, to show that each login overwrites the file instead of keeping
    // its first answer.
    for (bool locked : {false, true, false}) {
        reply["data"]["arena_lock_status"] = locked;
        ASSERT_TRUE(Apply());
        EXPECT_EQ(GameData::isOpenNewArena, !locked);
        // The file says whether the arena is open, the opposite of the lock status in the reply:
        // locked true is stored as "False".
        EXPECT_EQ(RecordFile::ReadText("/ArenaOpen_u1001.txt"), locked ? "False" : "True");
    }
    EXPECT_TRUE(log.Contains("GameData.isOpenNewArena.....True"));
}

TEST_F(LoginReplyTest, TextFormCoversTheFirst55Fields) {
    std::string error;
    auto condom = JsonMapper::ReadObject<LoginCondom>(reply.dump(), JsonMapper::Mode::Plain, error);
    ASSERT_TRUE(condom) << error;
    std::string text = condom->data.ToString();
    // rfind with position 0 can match only at the very start, so this is a test of the prefix, and
    // the message shows the whole text on failure.
    EXPECT_EQ(text.rfind("user_id: u1001, head_id: 7, frame_id: 3, sex: male, ", 0), 0u) << text;
    // The nested country object appears as compact JSON, with no space after its colons. That also
    // matters for the count below.
    EXPECT_NE(text.find(", country: {\"cost\":200,\"count\":1,\"name\":\"DE\"}, coin: 5000, "),
              std::string::npos);
    EXPECT_NE(text.find(", pay_user: True, "), std::string::npos);
    EXPECT_TRUE(text.ends_with(", ar_show_status: False")) << text;
    EXPECT_EQ(text.find("user_tag"), std::string::npos);
    size_t pairs = 0;
    // Counts fields by the ": " between name and value. The country's own colons have no space
    // after them, so they do not add to the 55.
    for (size_t at = text.find(": "); at != std::string::npos; at = text.find(": ", at + 1)) ++pairs;
    EXPECT_EQ(pairs, 55u);
}

}  // namespace
}  // namespace game
