/*
 * Runs the calls of HttpNetWork against a fake game server and checks what arrives: path, field
 * names in order, and the values that depend on channel, platform or game mode. A test sends
 * through the fixture's Next, which pumps frames until the request is in, then inspects the
 * decoded body. Further tests cover the state behind those requests: the stored code of a box
 * slot, the queue of VerifyCodeCache, the login flag, the version comparison and the ping loop
 * that sets the reachability flag. That state lives in singletons and statics, so a test has to
 * set what it relies on before it sends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/data/tables/ProjectConfig.h"
#include "src/data/tables/ProjectConst.h"
#include "src/net/DelayTime.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VerifyCodeCache.h"
#include "src/net/VersionCondom.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SelectServiceWindow.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/PlatformFakes.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using testing_support::FrameDriver;

using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;
using Keys = std::vector<std::string>;

// The block of fields that most catalogue rows share, in the order in which the body carries them.
// Rows are compared as whole lists, so moving a name here changes the expectation of every row
// built from it. The user_id has to stay first, because IdNoUser leaves it out by skipping the
// first element.
const Keys kIdentity = {"user_id",         "user_name",    "version",    "channel",      "package",
                        "branch",          "device_info",  "ip_address", "adjust_adid",  "adjust_idfa",
                        "adjust_gps_adid", "timezone",     "signal_id",  "signal_token", "age",
                        "email",           "connection_id"};

// Expected keys when an operation's own fields follow the identity block. Id({"type"}) gives the
// 17 shared names and then "type".
Keys Id(const Keys& after = {}) {
    Keys keys = kIdentity;
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
}
// The same block with the operation's own fields in front. Some requests, such as arcane/buyBox
// and email/info, write their fields first, and the order check tells the two layouts apart.
Keys IdAfter(const Keys& before) {
    Keys keys = before;
    keys.insert(keys.end(), kIdentity.begin(), kIdentity.end());
    return keys;
}
// The identity block without its user_id, as singleLevel/config sends it: the copy starts one
// element in, at "user_name".
Keys IdNoUser(const Keys& after = {}) {
    Keys keys(kIdentity.begin() + 1, kIdentity.end());
    keys.insert(keys.end(), after.begin(), after.end());
    return keys;
}

// Fixture for the tests below. It adds a known user and a way to wait for one particular request
// to what ServerTest provides, and the tests read the fake server and the captured log through it.
class RequestCatalogueTest : public testing_support::ServerTest {
protected:
    // The base set-up runs first and the user values are written after it. They need to be there
    // before a test sends anything, since requests carry user_id and connection_id, and the code
    // cache test shows that VerifyCodeCache::GetInstance depends on the user_id too.
    void SetUp() override {
        ServerTest::SetUp();
        UserData::GetInstance().user_id = "u42";
        UserData::GetInstance().connection_id = "conn-secret";
        net = HttpNetWork::GetInstance();
    }

    // The next request to `path` after `send`; fails the test when none arrives.
    FakeGameServer::Request Next(const std::string& path, const std::function<void()>& send) {
        // The count is taken before sending, so it is also the index of the first new request. If
        // purchase/cash already had one request from an earlier row, before is 1 and the new one
        // is element 1. Taking it after send() could count the new request as an old one.
        const size_t before = server.RequestsTo(path).size();
        send();
        // Sending and receiving need frames to run, so the wait pumps them instead of blocking.
        // The test is for a larger count and not for an exact one, so a second request to the same
        // path does not make the wait fail.
        if (!FrameDriver::PumpUntil([&] { return server.RequestsTo(path).size() > before; })) {
            ADD_FAILURE() << "no request reached " << path;
            // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on
            // with an empty Request. In the catalogue this lets the remaining rows still run, at
            // the price of follow-up failures for the same row.
            return {};
        }
        return server.RequestsTo(path)[before];
    }

    HttpNetWork* net = nullptr;
};

// One operation of the catalogue: how to prepare for it, how to call it, and the path and key list
// that have to arrive. An operation whose path or fields depend on channel, platform or mode has
// one row for each variant tested.
struct CatalogueRow {
    const char* name;
    std::function<void()> setup;  // build facts of this row; the defaults are restored before each row
    std::function<void(HttpNetWork&)> send;
    const char* path;
    Keys keys;
};

// Adding an operation to HttpNetWork means adding a row here. The row checks the names and order
// of the fields; the values that matter are checked in the tests further down.
TEST_F(RequestCatalogueTest, EveryOperationGoesToItsPathWithItsFieldsInOrder) {
    const nlohmann::json record = {{"score", 9}};
    const PurchaseNetData purchase{"order-123456", "product.cash.1"};
    // An empty callback: the rows look at the request that goes out and not at what is done with
    // the answer.
    const NetCallback none;
    // Returns a function that sets the channel and does not set it itself. The table is built
    // completely before the first row runs, so setting it at once would leave the last row's
    // channel in force. The channel is captured by value because the parameter is gone by the time
    // the function runs.
    auto on = [](AppChannel channel) {
        return [channel] { GameData::GetInstance().projectConfig.Channel = channel; };
    };
    // Switches on the mode that UploadPvpResult looks at. On its own it does not change the path:
    // the rows below pair it with both values of the PvP argument, and only the pair of mode and
    // PvP leads to asymmetric/settle.
    auto asymmetric = [] { UserData::GetInstance().asymmetric = true; };
    // Puts a row on iOS. The loop sets the platform back for the next row but does not touch
    // IsDebug, which therefore stays on for the rows that follow.
    auto ios = [] {
        ProjectConst::IsDebug = true;  // keeps the developer picker's server address off Android
        engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    };
    // The login has a field block of its own: no user_id and no adjust fields, but sex,
    // facebook_id, country and platform. It therefore cannot be built from kIdentity.
    const Keys loginHead = {"user_name",   "version",    "channel",  "package",       "branch",
                            "device_info", "ip_address", "timezone", "signal_id",     "signal_token",
                            "sex",         "age",        "email",    "connection_id", "facebook_id",
                            "country",     "platform"};
    // The channel's own tokens stand between the shared head and the last two fields. For OPPO the
    // list ends in platform, oppo_token, oppo_ssoid, head_url, device_id; for GooglePlay head_url
    // follows platform directly.
    auto login = [&](const Keys& tokens) {
        Keys keys = loginHead;
        keys.insert(keys.end(), tokens.begin(), tokens.end());
        keys.push_back("head_url");
        keys.push_back("device_id");
        return keys;
    };
    // Facts about the installed build, with no user field among them. The version request sends
    // just these, and notice/info sends them after "language".
    const Keys build = {"channel", "package", "version", "branch", "device_info", "ip_address", "timezone"};
    Keys announcement = {"language"};
    announcement.insert(announcement.end(), build.begin(), build.end());
    // Written out in full because this purchase carries "sex" between signal_token and age, where
    // the identity block has nothing. Id() with the four purchase fields would not match it.
    const Keys murrel = {
        "user_id",     "user_name",    "version",     "channel",     "package",         "branch",
        "device_info", "ip_address",   "adjust_adid", "adjust_idfa", "adjust_gps_adid", "timezone",
        "signal_id",   "signal_token", "sex",         "age",         "email",           "connection_id",
        "item_id",     "purchase_id",  "identifier",  "receipt"};
    // The challenge, order upload and Wi-Fi rows send this short block in place of the full
    // identity. The order counts here too: challenge/career has the same three names with version
    // before connection_id, so its row spells them out.
    const Keys shortBlock = {"user_id", "connection_id", "version"};
    auto Short = [&](const Keys& after) {
        Keys keys = shortBlock;
        keys.insert(keys.end(), after.begin(), after.end());
        return keys;
    };

    // The lambdas hold references to the locals above, so the table must not outlive this
    // function. Rows run from top to bottom in one test and share one server, so a path may be
    // used by several rows.
    const std::vector<CatalogueRow> rows = {
        {"GetVertificationCode",
         {},
         [&](HttpNetWork& n) { n.GetVertificationCode(none); },
         "verificationCode",
         Id()},
        {"GetVersion", {}, [&](HttpNetWork& n) { n.GetVersion(none); }, "version", build},
        {"HeartBeat", {}, [&](HttpNetWork& n) { n.HeartBeat(none); }, "heartbeat", Id()},
        {"GetAnnouncementInfo",
         {},
         [&](HttpNetWork& n) { n.GetAnnouncementInfo(none); },
         "notice/info",
         announcement},
        {"Login GooglePlay", on(AppChannel::GooglePlay), [&](HttpNetWork& n) { n.Login(none); }, "login",
         login({})},
        {"Login OPPO", on(AppChannel::OPPO), [&](HttpNetWork& n) { n.Login(none); }, "oppo/login",
         login({"oppo_token", "oppo_ssoid"})},
        {"Login KESTA", on(AppChannel::KESTA), [&](HttpNetWork& n) { n.Login(none); }, "kesta/login",
         login({"userId", "token"})},
        {"RequestSingleConfig",
         {},
         [&](HttpNetWork& n) { n.RequestSingleConfig(none); },
         "singleLevel/config",
         IdNoUser()},
        {"UploadLanguage",
         {},
         [&](HttpNetWork& n) { n.UploadLanguage(none); },
         "upload/localLanguage",
         Id({"language"})},
        {"UploadCountry",
         {},
         [&](HttpNetWork& n) { n.UploadCountry(); },
         "user/country/edit",
         {"user_id", "country", "ip", "connection_id"}},
        {"CommonLog",
         {},
         [&](HttpNetWork& n) { n.CommonLog("guide", "FTE_new_guide_3"); },
         "logger",
         Id({"log"})},
        {"FeedBack",
         {},
         [&](HttpNetWork& n) { n.FeedBack("n", "e", "c", none); },
         "feedback",
         Id({"name", "email", "content"})},
        {"GetCareerInfo", {}, [&](HttpNetWork& n) { n.GetCareerInfo(none); }, "career/info", Id()},
        {"GetRankCareerInfo",
         {},
         [&](HttpNetWork& n) { n.GetRankCareerInfo("p7", none); },
         "career/playerInfo",
         Id({"player_id"})},
        {"ResetCareerInfo", {}, [&](HttpNetWork& n) { n.ResetCareerInfo(none); }, "career/reset", Id()},
        {"CountryReplace",
         {},
         [&](HttpNetWork& n) { n.CountryReplace("DE", none); },
         "country/replace",
         Id({"country"})},
        {"UploadHead",
         {},
         [&](HttpNetWork& n) { n.UploadHead(3, none); },
         "head/image/upload",
         Id({"head_id"})},
        {"UploadHeadFrame",
         {},
         [&](HttpNetWork& n) { n.UploadHeadFrame(2, none); },
         "user/frame/edit",
         Id({"frame_id"})},
        {"UploadSex", {}, [&](HttpNetWork& n) { n.UploadSex("1", none); }, "user/sexEdit", Id({"sex"})},
        {"UnlockEquip",
         {},
         [&](HttpNetWork& n) { n.UnlockEquip(101, none); },
         "item/unLock",
         Id({"item_id"})},
        {"ChangeEquip",
         {},
         [&](HttpNetWork& n) { n.ChangeEquip(101, none); },
         "item/replace",
         Id({"item_id"})},
        {"UpgradeEquip",
         {},
         [&](HttpNetWork& n) { n.UpgradeEquip(101, none); },
         "item/levelUp",
         Id({"item_id"})},
        {"BuyEquipCash",
         {},
         [&](HttpNetWork& n) { n.BuyEquipCash(101, none); },
         "purchase/equip_by_cash",
         Id({"item_id"})},
        {"DecreaseCurrency",
         {},
         [&](HttpNetWork& n) { n.DecreaseCurrency(1, 30, none); },
         "cash/decrement",
         Id({"type", "count"})},
        {"BuyCash GooglePlay", on(AppChannel::GooglePlay),
         [&](HttpNetWork& n) { n.BuyCash("rcpt", "7", "9", purchase, none); }, "purchase/cash",
         Id({"item_id", "purchase_id", "identifier", "receipt"})},
        {"BuyCash AppStore on iOS",
         [&] {
             // on() only makes the setter, and the second pair of parentheses runs it. This row
             // needs both channel and platform, and the loop has already put both on their
             // defaults when the set-up is called.
             on(AppChannel::AppStore)();
             ios();
         },
         [&](HttpNetWork& n) { n.BuyCash("rcpt", "null", "", purchase, none); }, "purchase/cash",
         Id({"transaction_id", "identifier", "receipt", "sand_box"})},
        {"BuyCash OPPO", on(AppChannel::OPPO),
         [&](HttpNetWork& n) { n.BuyCash("rcpt", "7", "9", purchase, none); }, "purchase/oppo/verification",
         Id({"partnerOrder", "item_id"})},
        {"BuyCash KESTA", on(AppChannel::KESTA),
         [&](HttpNetWork& n) { n.BuyCash("rcpt", "7", "9", purchase, none); }, "kesta/purchase",
         Id({"item_id", "identifier", "order_id"})},
        {"BuyCashMurrel",
         {},
         [&](HttpNetWork& n) { n.BuyCashMurrel("rcpt", "7", "9", purchase, none); },
         "purchase/cash",
         murrel},
        {"BuyCoin", {}, [&](HttpNetWork& n) { n.BuyCoin(4, none); }, "purchase/coin", Id({"purchase_id"})},
        {"GetMurrelToken", {}, [&](HttpNetWork& n) { n.GetMurrelToken(none); }, "tovask/token", Id()},
        {"GetCashShopInfo",
         {},
         [&](HttpNetWork& n) { n.GetCashShopInfo(none); },
         "purchase/information",
         Id({"restore"})},
        {"GetSpecialInfo",
         {},
         [&](HttpNetWork& n) { n.GetSpecialInfo(none); },
         "purchase/activity/info",
         Id()},
        {"GetShopCardInfo", {}, [&](HttpNetWork& n) { n.GetShopCardInfo(none); }, "purchase/card/info", Id()},
        {"BuyShopCard",
         {},
         [&](HttpNetWork& n) { n.BuyShopCard(2, none); },
         "purchase/card/purchase",
         Id({"id"})},
        {"UploadPay",
         {},
         [&](HttpNetWork& n) { n.UploadPay(1, "{}", none); },
         "upload/order/info",
         Short({"content", "type"})},
        {"GetBoxInfo", {}, [&](HttpNetWork& n) { n.GetBoxInfo(none); }, "chest/info", Id()},
        {"OpenFreeMasterBox",
         {},
         [&](HttpNetWork& n) { n.OpenFreeMasterBox(1, none); },
         "chest/receive",
         Id({"type"})},
        {"OpenMatchBox",
         {},
         [&](HttpNetWork& n) { n.OpenMatchBox(2, none); },
         "chest/unlock/reward",
         Id({"position_id"})},
        {"UnlockBox", {}, [&](HttpNetWork& n) { n.UnlockBox(2, none); }, "chest/coolDown", Id({"position"})},
        {"VideoCoolDown",
         {},
         [&](HttpNetWork& n) { n.VideoCoolDown("2", "c", none); },
         "chest/coolDown/video",
         Id({"code", "position"})},
        {"QuikOpenBox",
         {},
         [&](HttpNetWork& n) { n.QuikOpenBox(2, 5, "c", none); },
         "chest/unlock/atOnce",
         Id({"position", "cash", "code"})},
        {"QuickOpenBox",
         {},
         [&](HttpNetWork& n) { n.QuickOpenBox(8, 5, "c", none); },
         "box/unlock/atOnce",
         Id({"cash", "chest_id", "code"})},
        {"BuyFiveBox", {}, [&](HttpNetWork& n) { n.BuyFiveBox(1, none); }, "chest/batch/box", Id({"id"})},
        {"GetHalloweenBoxInfo",
         {},
         [&](HttpNetWork& n) { n.GetHalloweenBoxInfo(none); },
         "halloween/chest/info",
         Id()},
        {"BuyHalloweenBox",
         {},
         [&](HttpNetWork& n) { n.BuyHalloweenBox(1, none); },
         "halloween/chest/purchase",
         Id({"id"})},
        {"GetSpinInfo", {}, [&](HttpNetWork& n) { n.GetSpinInfo(none); }, "spin/info", Id()},
        {"SpinResult",
         {},
         [&](HttpNetWork& n) { n.SpinResult(1, 3, "c", none); },
         "spin",
         Id({"type", "resource_id", "code"})},
        {"UploadSpecialPop", {}, [&](HttpNetWork& n) { n.UploadSpecialPop(none); }, "special/chest", Id()},
        {"RequestMysteryInfo", {}, [&](HttpNetWork& n) { n.RequestMysteryInfo(none); }, "arcane/shop", Id()},
        {"RequestOpenMysteryBox",
         {},
         [&](HttpNetWork& n) { n.RequestOpenMysteryBox(1, 2, none); },
         "arcane/buyBox",
         IdAfter({"box_id", "buy_way"})},
        {"RequestRefreshMysteryCard",
         {},
         [&](HttpNetWork& n) { n.RequestRefreshMysteryCard(none); },
         "arcane/refreshCard",
         Id()},
        {"RequestBuyMysteryCard",
         {},
         [&](HttpNetWork& n) { n.RequestBuyMysteryCard(1, none); },
         "arcane/buyCard",
         IdAfter({"index"})},
        {"RequestGetMysteryReward",
         {},
         [&](HttpNetWork& n) { n.RequestGetMysteryReward(1, none); },
         "arcane/receiveBonus",
         IdAfter({"bonus_id"})},
        {"GetDailyInfo", {}, [&](HttpNetWork& n) { n.GetDailyInfo(none); }, "reward/day/info", Id()},
        {"GetDailyReward",
         {},
         [&](HttpNetWork& n) { n.GetDailyReward(0, none); },
         "reward/day/receive",
         Id({"type"})},
        {"GetFreecoinInfo",
         {},
         [&](HttpNetWork& n) { n.GetFreecoinInfo(none); },
         "reward/freeCoin/info",
         Id()},
        {"GetFreecoin coin 0",
         {},
         [&](HttpNetWork& n) { n.GetFreecoin(2, 0, "c", none); },
         "reward/freeCoin",
         Id({"type", "code"})},
        {"GetFreecoin coin 25",
         {},
         [&](HttpNetWork& n) { n.GetFreecoin(1, 25, "c", none); },
         "reward/freeCoin",
         Id({"type", "code", "video_coin"})},
        {"GetStarInfo", {}, [&](HttpNetWork& n) { n.GetStarInfo(0, none); }, "star/info", Id({"type"})},
        {"GetStarReward",
         {},
         [&](HttpNetWork& n) { n.GetStarReward(0, 5, none); },
         "star/receive",
         Id({"type", "level"})},
        {"GetRandomGiftInfo",
         {},
         [&](HttpNetWork& n) { n.GetRandomGiftInfo(none); },
         "chest/dayActive/info",
         Id()},
        {"OpenRandomGift",
         {},
         [&](HttpNetWork& n) { n.OpenRandomGift(1, 20, 800, "c", none); },
         "reward/random/receive",
         Id({"code", "type", "item_id", "cost_cash"})},
        {"OpenVideoBox",
         {},
         [&](HttpNetWork& n) { n.OpenVideoBox(3, none); },
         "reward/videoBox/receive",
         Id({"item_id"})},
        {"PvpOverVideo",
         {},
         [&](HttpNetWork& n) { n.PvpOverVideo("c", 40, none); },
         "reward/match/freeCoin",
         Id({"code", "video_coin"})},
        {"SingleVideo",
         {},
         [&](HttpNetWork& n) { n.SingleVideo("c", none); },
         "reward/match/freeCoin",
         Id({"code"})},
        {"ShareReward",
         {},
         [&](HttpNetWork& n) { n.ShareReward("c", none); },
         "reward/deeplink",
         Id({"code"})},
        {"GetLuckyRewardInfo",
         {},
         [&](HttpNetWork& n) { n.GetLuckyRewardInfo(1, 1, none); },
         "reward/get_luck_reward_info",
         Id({"type", "match_id"})},
        {"GetLuckyReward",
         {},
         [&](HttpNetWork& n) { n.GetLuckyReward("c", 1, 1, none); },
         "reward/receive_luck_reward",
         Id({"code", "type", "match_id"})},
        {"RequestReturnReward",
         {},
         [&](HttpNetWork& n) { n.RequestReturnReward("c", none); },
         "onesignal/getreward",
         Id({"code", "reward_key"})},
        {"RequestCDKeyReward",
         {},
         [&](HttpNetWork& n) { n.RequestCDKeyReward("c", "answer", none); },
         "kesta/cdk/reward",
         Id({"code", "cdk_answer"})},
        {"RequestRateReward",
         {},
         [&](HttpNetWork& n) { n.RequestRateReward("c", none); },
         "kesta/star/reward",
         Id({"code"})},
        {"GetInboxInfo", {}, [&](HttpNetWork& n) { n.GetInboxInfo(none); }, "reward/inbox/info", Id()},
        {"GetInboxReward",
         {},
         [&](HttpNetWork& n) { n.GetInboxReward(4, none); },
         "reward/inbox/receive",
         Id({"id"})},
        {"GetEmailListInfo",
         {},
         [&](HttpNetWork& n) { n.GetEmailListInfo(none); },
         "email/info",
         IdAfter({"language"})},
        {"ReadEmail", {}, [&](HttpNetWork& n) { n.ReadEmail("1,2", none); }, "email/read", Id({"read_list"})},
        {"DeleteEmail",
         {},
         [&](HttpNetWork& n) { n.DeleteEmail("1,2", none); },
         "email/delete",
         Id({"delete_list"})},
        {"GetEmailReward",
         {},
         [&](HttpNetWork& n) { n.GetEmailReward("1,2", none); },
         "email/receive",
         Id({"receive_list"})},
        {"GetLevelInfo",
         {},
         [&](HttpNetWork& n) { n.GetLevelInfo(0, none); },
         "checkpoint/info",
         Id({"type"})},
        {"UploadLevelInfo",
         {},
         [&](HttpNetWork& n) { n.UploadLevelInfo(0, "3!1,3", none); },
         "checkpoint/upload",
         Id({"type", "data"})},
        {"SendSingleFinishRes", [] { HttpNetWork::isLogin = true; },
         [&](HttpNetWork& n) {
             // This call takes no callback and sends nothing while isLogin is false, so the row's
             // set-up turns the flag on first. Without it Next would wait in vain for
             // checkpoint/finished.
             n.SendSingleFinishRes({3, 7, {1, 2}});
         },
         "checkpoint/finished", Id({"passedStar", "passedLevel", "mission"})},
        {"UploadFail", {}, [&](HttpNetWork& n) { n.UploadFail(none); }, "checkpoint/upload/fail", Id()},
        {"EntryInfo", {}, [&](HttpNetWork& n) { n.EntryInfo(none); }, "match/info", Id()},
        {"GetMatchResult",
         {},
         [&](HttpNetWork& n) { n.GetMatchResult(2, true, none); },
         "battle/match",
         Id({"field", "is_free"})},
        {"UploadPvpOneRoundResult",
         {},
         [&](HttpNetWork& n) { n.UploadPvpOneRoundResult(record, none); },
         "battle/upload",
         Id({"data"})},
        {"UploadPvpResult asymmetric PvP", asymmetric,
         [&](HttpNetWork& n) { n.UploadPvpResult("c", 5, true, 3, record, true, none); }, "asymmetric/settle",
         Id({"round", "match_id", "result", "code", "record"})},
        {"UploadPvpResult not PvP", asymmetric,
         [&](HttpNetWork& n) { n.UploadPvpResult("c", 5, true, 3, record, false, none); },
         "battle/result/upload", Id({"round", "match_id", "result", "code", "record"})},
        {"UploadPvpResult PvP without the mode",
         {},
         [&](HttpNetWork& n) { n.UploadPvpResult("c", 5, false, 3, record, true, none); },
         "battle/result/upload",
         Id({"round", "match_id", "result", "code", "record"})},
        {"RequestAsymmetricMatchInfo",
         {},
         [&](HttpNetWork& n) { n.RequestAsymmetricMatchInfo(none); },
         "asymmetric/info",
         Id()},
        {"RequestAsymmetricBoxInfo",
         {},
         [&](HttpNetWork& n) { n.RequestAsymmetricBoxInfo(none); },
         "asymmetric/chest_config",
         Id()},
        {"GetAsymmetricMatchResult",
         {},
         [&](HttpNetWork& n) { n.GetAsymmetricMatchResult(2, none); },
         "asymmetric/match",
         Id({"field"})},
        {"RequestChallengeCareer",
         {},
         [&](HttpNetWork& n) { n.RequestChallengeCareer(none); },
         "challenge/career",
         {"user_id", "version", "connection_id"}},
        {"RequestChallengeResult",
         {},
         [&](HttpNetWork& n) { n.RequestChallengeResult("r1", none); },
         "challenge/info",
         Short({"challenge_id"})},
        {"UploadShareData",
         {},
         [&](HttpNetWork& n) {
             n.UploadShareData({{"grades", 1}}, none);
         },
         "upload/challenge/info",
         Short({"data"})},
        {"UploadChallengeResult",
         {},
         [&](HttpNetWork& n) {
             n.UploadChallengeResult("r1", {{"score", "2:1"}}, none);
         },
         "upload/challenge/result",
         Short({"challenge_id", "data"})},
        {"UploadWifiPvpResult",
         {},
         [&](HttpNetWork& n) { n.UploadWifiPvpResult("a", "b", 500, none); },
         "upload/wifpvp/coin",
         Short({"winner_id", "lose_id", "bet", "code"})},
        {"GetRankInfo", {}, [&](HttpNetWork& n) { n.GetRankInfo(1, none); }, "rank/info", Id({"type"})},
        {"GetLadderInfo",
         {},
         [&](HttpNetWork& n) { n.GetLadderInfo("realtime", none); },
         "ladder/rank",
         Id({"type"})},
        {"ReceiveLadderReward",
         {},
         [&](HttpNetWork& n) { n.ReceiveLadderReward(3, none); },
         "ladder/receive",
         Id({"rank_reward_id"})},
        {"RequestHuntingInfo", {}, [&](HttpNetWork& n) { n.RequestHuntingInfo(none); }, "hunting/info", Id()},
        {"RequestHuntingMatchInfo",
         {},
         [&](HttpNetWork& n) { n.RequestHuntingMatchInfo(1, false, "c", none); },
         "hunting/match",
         IdAfter({"match_id", "is_free", "code"})},
        {"UploadHuntingResult",
         {},
         [&](HttpNetWork& n) { n.UploadHuntingResult("c", 1, 30, 20, {{5}, {12.5f}, 1}, none); },
         "hunting/settle",
         Id({"match_id", "my_score", "ai_score", "code", "score_list", "distance_list", "miss_times"})},
        {"UploadHuntingShoot",
         {},
         [&](HttpNetWork& n) { n.UploadHuntingShoot(1, 5, 3, 40, true, 12.5f, 2, none); },
         "hunting/upload",
         Id({"match_id", "score", "animal", "damage", "killed", "distance", "index"})},
        {"SendAdsUpload type only",
         {},
         [&](HttpNetWork& n) { n.SendAdsUpload("VideoButtonShow"); },
         "ads/upload",
         Id({"type"})},
        {"SendAdsUpload all",
         {},
         [&](HttpNetWork& n) { n.SendAdsUpload("pvp", "video", "d", "2", "30"); },
         "ads/upload",
         Id({"type", "ad_channel", "details", "times", "seconds"})},
        {"AdLimit", {}, [&](HttpNetWork& n) { n.AdLimit(0, none); }, "user/adlimit", Id({"watch_times"})},
        {"GetAdCoinInfo",
         {},
         [&](HttpNetWork& n) { n.GetAdCoinInfo(none); },
         "reward/watch_video_config",
         {"device_info"}},
        {"RequestInterstitialConfig",
         {},
         [&](HttpNetWork& n) { n.RequestInterstitialConfig(none); },
         "screen/config",
         {"user_name", "version", "channel", "package", "branch", "device_info", "ip_address", "timezone",
          "sex", "age", "email"}},
        {"RequestCrossPromotion", {}, [&](HttpNetWork& n) { n.RequestCrossPromotion(none); }, "spread", Id()},
    };

    // Each turn restores the defaults, applies the row's set-up, sends, and compares. The trace
    // adds the row's name to a failure, since the line number is the same for the whole table.
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.name);
        // These three resets keep one row's channel, platform or mode from deciding the path of
        // the next. After "Login KESTA", for example, later purchases would otherwise go to
        // kesta/purchase. A set-up that changes some other global keeps its effect for the rows
        // after it.
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        engine::Application::SetPlatform(engine::RuntimePlatform::Other);
        UserData::GetInstance().asymmetric = false;
        // Rows written with {} hold an empty std::function, and calling one throws
        // std::bad_function_call. The set-up comes after the resets so that they do not undo it.
        if (row.setup) row.setup();
        const FakeGameServer::Request request = Next(row.path, [&] { row.send(*net); });
        // The body has to be readable before its keys mean anything; this check separates a body
        // that could not be decoded from one with the wrong fields.
        EXPECT_TRUE(request.decoded);
        // Comparing the lists catches a missing field, an extra one and a changed order alike.
        EXPECT_EQ(request.Keys(), row.keys);
    }
}

// Complements the catalogue: there the names are checked, here the contents that follow from a
// rule, such as which path a mode selects, how a record is nested, and what the log may show.
TEST_F(RequestCatalogueTest, ValuesThatRulesDecide) {
    UserData::GetInstance().asymmetric = true;
    // The mode is on, but the last flag says that this was no PvP match, so the result has to take
    // the ordinary path. Were the mode alone to decide, nothing would arrive here and Next would
    // fail.
    const FakeGameServer::Request pvp = Next("battle/result/upload", [&] {
        net->UploadPvpResult("c9", 5, false, 3, {{"s", 1}}, false, NetCallback());
    });
    EXPECT_EQ(pvp.Field("result"), "false");
    // Compared as JSON and not through Field, so a record that had been turned into quoted text
    // would not be equal.
    EXPECT_EQ(pvp.json["record"], (nlohmann::json{{"s", 1}}));

    // A challenge record goes in as an object, never as a quoted text.
    const nlohmann::ordered_json shared = {{"opp_info", nullptr}, {"grades", {{nullptr, nullptr}}}};
    const FakeGameServer::Request share =
        Next("upload/challenge/info", [&] { net->UploadShareData(shared, NetCallback()); });
    // The record is built as an ordered_json. Dumping and parsing it gives a plain nlohmann::json,
    // which sorts its keys, so the check is about content, including the null members, and not
    // about key order.
    EXPECT_EQ(share.json["data"], nlohmann::json::parse(shared.dump()));
    const FakeGameServer::Request outcome = Next("upload/challenge/result", [&] {
        net->UploadChallengeResult("c-41", {{"result", 2}, {"score", "1:1"}}, NetCallback());
    });
    EXPECT_EQ(outcome.Field("challenge_id"), "c-41");
    EXPECT_EQ(outcome.json["data"], (nlohmann::json{{"result", 2}, {"score", "1:1"}}));

    // Eight scores, which add up to the 31 sent as my_score, and eight distances. The third member
    // is 10.
    const HuntingResultNetData hunt{{5, 0, 7, 9, 1, 2, 3, 4}, {10, 11, 12, 13, 14, 15, 16, 17.5f}, 10};
    const FakeGameServer::Request settle =
        Next("hunting/settle", [&] { net->UploadHuntingResult("c9", 4, 31, 20, hunt, NetCallback()); });
    // The member is 10 but the field is 2, which is 10 less the eight entries in the score list.
    // The number passed in is thus not what goes out.
    EXPECT_EQ(settle.Field("miss_times"), "2");
    EXPECT_EQ(settle.json["score_list"], (nlohmann::json{5, 0, 7, 9, 1, 2, 3, 4}));
    // An assertion, because size() also answers for other kinds of JSON value, where it would say
    // nothing about a list. The elements are left unchecked as floats, and just their number is
    // compared.
    ASSERT_TRUE(settle.json["distance_list"].is_array());
    EXPECT_EQ(settle.json["distance_list"].size(), 8u);
    EXPECT_EQ(settle.Field("code"), "c9");

    // iOS receipts go out with "(" for "+"; the log never shows a receipt or an order id whole.
    ProjectConst::IsDebug = true;  // keeps the developer picker's server address off Android
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhone);
    GameData::GetInstance().projectConfig.Channel = AppChannel::AppStore;
    const PurchaseNetData purchase{"ORDER-77778888", "prod.1"};
    // The receipt has two plus signs, so a replacement that stopped after the first would be
    // noticed. The tail "b+cd" is chosen so that the log line can be checked for a plus sign as
    // well.
    const FakeGameServer::Request cash = Next(
        "purchase/cash", [&] { net->BuyCash("SECRETRECEIPT+ab+cd", "", "null", purchase, NetCallback()); });
    EXPECT_EQ(cash.Field("receipt"), "SECRETRECEIPT(ab(cd");
    EXPECT_EQ(cash.Field("transaction_id"), "ORDER-77778888");
    EXPECT_EQ(cash.Field("sand_box"), "false");
    // The log shows the last four characters of the receipt as the caller passed it, with "+" and
    // not "(". The replacement applies to the request and does not show up in this log text.
    EXPECT_TRUE(log.Contains("receipt:...b+cd"));
    EXPECT_FALSE(log.Contains("SECRETRECEIPT"));
    GameData::GetInstance().projectConfig.Channel = AppChannel::KESTA;
    // The request itself is not examined, since the catalogue does that; it is sent for its log
    // line. The platform is still iPhone at this point, and the channel alone leads to the KESTA
    // path.
    Next("kesta/purchase", [&] { net->BuyCash("r", "1", "", purchase, NetCallback()); });
    // The log has been collecting since the start of the test, so this also covers the order id
    // that the iOS purchase sent as transaction_id. The text searched for is the front part, which
    // the permitted tail "8888" does not contain.
    EXPECT_FALSE(log.Contains("ORDER-7777"));
    EXPECT_TRUE(log.Contains("orderid:...8888"));
}

// The receipt comes from outside the program and is put into a JSON body. These cases fix when it
// is nested as JSON and when it is quoted, so that its text cannot change the structure of the
// request.
TEST_F(RequestCatalogueTest, AReceiptThatIsOneJsonObjectGoesInAsAnObjectAnyOtherAsText) {
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
    const PurchaseNetData purchase{"GPA.5", "prod.1"};
    struct Case {
        const char* receipt;
        nlohmann::json expected;  // the body's "receipt"
    };
    // Only the first case is exactly one JSON object. The second begins with one but goes on with
    // more text, the third is cut off, the fourth is valid JSON but an array, and the last is no
    // JSON at all. Those four have to arrive as text, character for character; the plus sign in
    // the last one stays, unlike on iOS.
    const Case cases[] = {
        {R"({"orderId":"GPA.5","purchaseToken":"t"})", {{"orderId", "GPA.5"}, {"purchaseToken", "t"}}},
        {R"({"orderId":"GPA.5"},"item_id":"999")", R"({"orderId":"GPA.5"},"item_id":"999")"},
        {R"({"orderId":)", R"({"orderId":)"},
        {"[1,2]", "[1,2]"},
        {"opaque-base64+/=", "opaque-base64+/="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receipt);
        const FakeGameServer::Request sent =
            Next("purchase/cash", [&] { net->BuyCash(c.receipt, "", "", purchase, NetCallback()); });
        // JSON equality also compares the kind of value, so an object sent as quoted text fails
        // here, and so does text that was sent as an object.
        EXPECT_EQ(sent.json["receipt"], c.expected);
        // The second receipt contains an "item_id" after its object. Pasted into the body unquoted
        // it would become a field of the request, and the key list would show it. This call sends
        // no item_id of its own, so the name cannot be mistaken for a regular one.
        EXPECT_EQ(sent.Keys(), Id({"identifier", "receipt"})) << "store data adds no field";
    }
}

// The code for opening a box is remembered per slot in GameData::boxCodeDic. As long as the entry
// is filled, a repeated try goes out with the remembered code and the new one is ignored, so the
// tries for one opening carry the same code.
TEST_F(RequestCatalogueTest, BoxSlotResendsItsFirstCodeUntilTheEntryIsEmptied) {
    std::vector<std::string> sent;
    // Three different codes for slot 2, with no confirmation between them. "first" fills the
    // entry; "second" and "third" find it filled and have no effect.
    for (const char* code : {"first", "second", "third"}) {
        sent.push_back(
            Next("chest/unlock/atOnce", [&] { net->QuikOpenBox(2, 10, code, NetCallback()); }).Field("code"));
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"first", "first", "first"}));
    // Another slot has its own code.
    EXPECT_EQ(
        Next("chest/unlock/atOnce", [&] { net->QuikOpenBox(3, 10, "other", NetCallback()); }).Field("code"),
        "other");
    // The key is the slot number passed to QuikOpenBox. Emptying the entry is what ends the reuse:
    // the next call takes its own code again. Whoever handles a confirmed opening has to do this,
    // or the slot goes on sending the old code.
    GameData::GetInstance().boxCodeDic[2] = "";  // the slot window saw the opening confirmed
    EXPECT_EQ(
        Next("chest/unlock/atOnce", [&] { net->QuikOpenBox(2, 10, "fourth", NetCallback()); }).Field("code"),
        "fourth");
}

// A result reported before the login is dropped, not kept for later: after the login one request
// arrives, and it is the second report.
TEST_F(RequestCatalogueTest, SingleFinishResultIsSentOnlyAfterLogin) {
    HttpNetWork::isLogin = false;
    // The two reports differ in level and mission, so the fields checked below show which of them
    // was sent. This one has level 1, the later one level 2.
    net->SendSingleFinishRes({1, 1, {1}});
    HttpNetWork::isLogin = true;
    const FakeGameServer::Request request = Next("checkpoint/finished", [&] {
        net->SendSingleFinishRes({3, 2, {1, 3}});
    });
    // Next returns as soon as one request is in, which does not rule out another still on its way.
    // Letting the network settle first makes the count of one mean that the early report was not
    // sent at all.
    ASSERT_TRUE(FrameDriver::SettleNetwork());  // a report sent before the login has arrived
    ASSERT_EQ(server.RequestsTo("checkpoint/finished").size(), 1u);
    EXPECT_EQ(request.Field("passedLevel"), "2");
    EXPECT_EQ(request.json["mission"], (nlohmann::json{1, 3}));
    EXPECT_TRUE(log.Contains("SendSingleFinishRes------"));
}

// Follows the queue through a whole cycle. It starts with k1, grows by hand to k1, k2, k3, hands
// out k1, and at two left asks the server for k4. Then a code stays in use until it is given back
// through Cusume.
TEST_F(RequestCatalogueTest, CodeQueueHandsOutTheOldestAndRefillsAtTwoOrFewer) {
    UserData::GetInstance().user_id = "";
    // No instance exists for the user_id set above, and the caller gets null, so code that uses
    // the cache has to check the pointer. With "u42" the same call creates it.
    EXPECT_EQ(VerifyCodeCache::GetInstance(), nullptr);

    UserData::GetInstance().user_id = "u42";
    // Queued before the cache exists, because creating it sends the first request at once. The
    // replies are used in order: k1 answers that first request and k4 the refill further down.
    server.QueueReplies("verificationCode",
                        {Reply::Json(R"({"code":"200","success":"true","data":{"code":"k1"}})"),
                         Reply::Json(R"({"code":"200","success":"true","data":{"code":"k4"}})")});
    VerifyCodeCache* cache = VerifyCodeCache::GetInstance();
    ASSERT_NE(cache, nullptr);
    // The second call must return the same object. A new one would lose the stored codes and send
    // another request.
    EXPECT_EQ(VerifyCodeCache::GetInstance(), cache);
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return cache->Codes().size() == 1; }));
    // The queue now holds one code, fewer than the limit of two, yet there has been no second
    // request. The arrival of a code does not start a refill; taking one out does.
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 1u);  // created once, one request
    // The flag has to fall once the answer is in, and the refill below depends on a new request
    // being possible.
    EXPECT_FALSE(cache->Requesting());

    // Brings the queue to three without the server, so that taking one leaves exactly two, the
    // largest number at which a refill is still expected.
    cache->AddNewCode("k2");
    cache->AddNewCode("k3");
    // Hands out the oldest code and leaves k2 and k3, which starts the refill. The code taken is
    // no longer in Codes() but is remembered as the one in use.
    EXPECT_EQ(cache->GetCode(), std::optional<std::string>("k1"));
    EXPECT_EQ(cache->UsingCode(), "k1");
    // Three again, now k2, k3 and k4. New codes join at the back, so older ones are handed out
    // first.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return cache->Codes().size() == 3; }));
    EXPECT_EQ(server.RequestsTo("verificationCode").size(), 2u);
    EXPECT_EQ(cache->Codes().back(), "k4");

    // A retry before the answer resends the code in use; after Cusume the next spare one goes out.
    EXPECT_EQ(Next("upload/wifpvp/coin", [&] { net->UploadWifiPvpResult("a", "b", 1, NetCallback()); })
                  .Field("code"),
              "k1");
    // Gives back the code by its value. Until then the upload repeats k1 even though k2, k3 and k4
    // are waiting; afterwards UploadWifiPvpResult, which has no code parameter, fetches k2 by
    // itself.
    cache->Cusume("k1");
    EXPECT_EQ(Next("upload/wifpvp/coin", [&] { net->UploadWifiPvpResult("a", "b", 1, NetCallback()); })
                  .Field("code"),
              "k2");
}

// What happens when the server gives no code. The upload still goes out, with the text "null" in
// its code field, and is neither held back nor sent without the field.
TEST_F(RequestCatalogueTest, EmptyCodeQueueSendsNull) {
    server.SetReply("verificationCode", Reply::Json(R"({"code":"14","success":"false"})"));
    VerifyCodeCache* cache = VerifyCodeCache::GetInstance();
    ASSERT_NE(cache, nullptr);
    // Waits for the refusal to be handled and not for a code, since none will come. It also shows
    // that a failed answer ends the request, so the cache does not stay in the requesting state.
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return !cache->Requesting(); }));
    EXPECT_TRUE(cache->Codes().empty());
    EXPECT_EQ(Next("upload/wifpvp/coin", [&] { net->UploadWifiPvpResult("a", "b", 1, NetCallback()); })
                  .Field("code"),
              "null");
    // Callers that use the cache directly get an empty optional; the text "null" belongs to the
    // request body.
    EXPECT_EQ(cache->GetCode(), std::nullopt);
}

// The object asked is the server's version and the argument the installed one, so true means that
// the server has something newer. Swapping the two turns the answer around.
TEST_F(RequestCatalogueTest, CompareVersionLooksAtMajorMinorRevisionOnly) {
    ProjectConfig installed;
    installed.Major_Version_Number = 2;
    installed.Minor_Version_Number = 3;
    installed.Revision_Number = 4;
    installed.Build_Number = 7;
    struct Case {
        int major, minor, revision, build;
        bool newer;
    };
    // Compared with the installed 2.3.4, build 7. The first number that differs decides: 2.4.0 is
    // newer despite its lower revision, and 2.2.9 is older despite its higher one. 2.3.4 with
    // build 9 does not count as newer, because the build is not looked at.
    for (const Case& c :
         {Case{2, 3, 5, 0, true}, Case{2, 4, 0, 0, true}, Case{3, 0, 0, 0, true}, Case{2, 3, 4, 9, false},
          Case{2, 3, 4, 7, false}, Case{1, 9, 9, 99, false}, Case{2, 2, 9, 0, false}}) {
        VersionData server;
        server.Major_Version_Number = c.major;
        server.Minor_Version_Number = c.minor;
        server.Revision_Number = c.revision;
        server.Build_Number = c.build;
        EXPECT_EQ(server.CompareVersion(installed), c.newer)
            << c.major << "." << c.minor << "." << c.revision << "." << c.build;
    }
    // The major number comes as text, the minor one as a number and the revision not at all. The
    // parser has to accept both forms and take 0 for the missing one, which gives "2.3.0".
    const auto reply = VersionCondom::Parse(
        R"({"code":"200","success":"true",)"
        R"("data":{"Major_Version_Number":"2","Minor_Version_Number":3,"apk_url":"x"}})");
    // Both the reply and its data can be absent, so both are asserted before they are
    // dereferenced.
    ASSERT_TRUE(reply && reply->data);
    EXPECT_EQ(reply->data->GetVersionCompareStr(), "2.3.0");
    EXPECT_EQ(reply->data->apk_url, "x");
    // An empty data object still yields data, without version numbers. Such an answer must not
    // look newer than the installed version.
    const auto empty = VersionCondom::Parse(R"({"code":"200","success":"true","data":{}})");
    ASSERT_TRUE(empty && empty->data);
    EXPECT_FALSE(empty->data->CompareVersion(installed));
}

// Scripted pings: each start is recorded; the test answers them.
struct PingScript {
    // One ping that the component has asked for. No answer comes until the test calls done with a
    // time in milliseconds, or with -1 for a failure.
    struct Started {
        std::string host;
        int timeoutMs;
        std::function<void(int)> done;
        long long frame;
    };
    // In the order of starting, so the last element is the ping still waiting for its answer.
    std::vector<Started> started;
};

// Drives the ping component with scripted answers and simulated time, without any network. Five
// failures in a row are tolerated, the sixth clears HttpNetWork::isConnect, and a single success
// sets it again.
TEST_F(RequestCatalogueTest, PingLoopKeepsTheReachabilityFlag) {
    PingScript script;
    // The pinger has to be in place before the component is added, because adding it already
    // starts the first ping, as the count of one shows before any frame has run.
    DelayTime::SetPinger([&](const std::string& host, int timeoutMs, std::function<void(int)> done) {
        script.started.push_back({host, timeoutMs, std::move(done), engine::Time::FrameCount()});
    });
    engine::GameObject* object = engine::GameObject::Create("delay");
    DelayTime* ping = object->AddComponent<DelayTime>();
    ASSERT_EQ(script.started.size(), 1u);
    EXPECT_EQ(script.started[0].timeoutMs, DelayTime::kPingTimeoutMs);
    // Guards the constant itself: the comparison above would also hold for a timeout of zero.
    EXPECT_GT(script.started[0].timeoutMs, 0);

    // Answers the waiting ping and runs the loop on to the next one. It therefore ends as it
    // began, with one ping waiting, and can be called repeatedly.
    auto answer = [&](int ms) {
        const size_t count = script.started.size();
        // Answers the newest ping. The count was taken just before, so a ping that starts straight
        // away, without the pause, is noticed in the check after the next frame.
        script.started.back().done(ms);
        Step(1, 0.1f);                            // the frame that sees the answer
        EXPECT_EQ(script.started.size(), count);  // nothing new before the second has passed
        // Together with the two frames below this makes 1.1 seconds after the frame that saw the
        // answer. The extra tenth allows for rounding when 0.1f is added up; ten frames might end
        // just short of the full second.
        Step(9, 0.1f);
        Step(2, 0.1f);
        // An exact count, so a loop that started several pings within this time would fail as
        // well.
        EXPECT_EQ(script.started.size(), count + 1);  // the next ping one second after
    };
    // tryTime counts the failures in a row from 1 to 5, and the flag stays true throughout, so a
    // few lost pings do not make the game appear offline.
    for (int i = 1; i <= 5; ++i) {
        answer(-1);
        EXPECT_TRUE(HttpNetWork::isConnect) << "failure " << i;
        EXPECT_EQ(ping->tryTime, i);
    }
    // The sixth failure in a row passes the limit and clears the flag. Delay then holds the -1 of
    // the failed ping and not the last good time.
    answer(-1);
    EXPECT_FALSE(HttpNetWork::isConnect);
    EXPECT_EQ(ping->Delay, -1.0f);
    // One answer is enough to recover: the flag returns, and the counter starts from 0, so another
    // six failures would be needed to clear the flag again.
    answer(42);
    EXPECT_TRUE(HttpNetWork::isConnect);
    EXPECT_EQ(ping->tryTime, 0);
    EXPECT_EQ(ping->Delay, 42.0f);
    // Checked on the eighth ping: one from adding the component and one after each of the seven
    // answers.
    EXPECT_EQ(script.started.back().host, ProjectConst::PingIP);
}

}  // namespace
}  // namespace game
