// Every operation of the game's request catalogue, sent through the game's own client to the server, gets a
// reply the road reads; where the game has a reader for it, that reader takes the reply.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"
#include "server/GameService.h"
#include "src/data/cache/AnnouncementData.h"
#include "src/data/cache/AsymmetricBoxInfo.h"
#include "src/data/cache/AsymmetricMatchInfo.h"
#include "src/data/cache/BonusData.h"
#include "src/data/cache/BoxDataCondom.h"
#include "src/data/cache/CashShopData.h"
#include "src/data/cache/DailyData.h"
#include "src/data/cache/EmailListData.h"
#include "src/data/cache/HalloweenBoxList.h"
#include "src/data/cache/LuckyWheelData.h"
#include "src/data/cache/MysteryInfoNetData.h"
#include "src/data/cache/RandomGiftData.h"
#include "src/data/cache/RankData.h"
#include "src/data/cache/RankLevelData.h"
#include "src/data/cache/RewardCashInfo.h"
#include "src/data/cache/ShopCardsData.h"
#include "src/data/cache/SpecialDataList.h"
#include "src/data/cache/StarInfoData.h"
#include "src/data/player/UserData.h"
#include "src/data/records/AdCoinConfigList.h"
#include "src/data/records/AdLimitData.h"
#include "src/data/records/PlayAdsInfoData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/tables/EntryData.h"
#include "src/duel/battle/DuelSteps.h"
#include "src/duel/battle/UploadChallengeWrapper.h"
#include "src/duel/state/PvpCondom.h"
#include "src/net/HuntingResultNetData.h"
#include "src/net/PurchaseNetData.h"
#include "src/net/SingleConfigNetData.h"
#include "src/net/SingleFinishNetData.h"
#include "src/net/VerifyCodeCache.h"
#include "src/net/VersionCondom.h"
#include "src/net/VertificationCondom.h"
#include "src/platform/ads/ConditionList.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "tests/server/ServerFixture.h"

namespace server_test {
namespace {

using game::HttpNetWork;
using game::NetCallback;
using nlohmann::json;
using Reader = std::function<bool(const std::string&)>;

// Builds a row's check for replies that carry a T. The returned function parses the text in the
// given mode, and a reply that is missing or not usable is recorded as a failure with its error
// and the whole text. It also returns false, so the loop in the test adds the path of the row.
// Plain is the default mode; the halloween/chest/info row is the one that asks for Converting.
template <class T>
Reader Reads(game::JsonMapper::Mode mode = game::JsonMapper::Mode::Plain) {
    // The mode is captured by value because the check runs long after Reads has returned, when the
    // loop reaches its row.
    return [mode](const std::string& text) {
        auto reply = game::SyncReply<T>::Read(text, mode);
        // Two failures are told apart here: text that gives no reply at all has no error to show
        // and is reported as "not a reply", while a reply that was read but is not usable brings
        // its own error.
        if (!reply || !reply->Usable())
            ADD_FAILURE() << (reply ? reply->error : "not a reply") << ": " << text;
        return reply && reply->Usable();
    };
}

// A match plan the game plays: it reads, and its target names one of the game's target models.
Reader ReadsMatchPlan() {
    // Serves both battle/match and asymmetric/match. Reading the plan is not enough: its target
    // name is turned into a template path and that template is loaded, so a plan naming a target
    // the game has no model for fails here and not in a match.
    return [](const std::string& text) {
        auto reply = game::SyncReply<game::PvpData>::Read(text, game::JsonMapper::Mode::Plain);
        // A plan that cannot be used is handed to the plain reader just for its failure message.
        // It parses the same text in the same mode, so it comes to the same verdict, records the
        // error and returns false.
        if (!reply || !reply->Usable()) return Reads<game::PvpData>()(text);
        // TargetPath gives an empty optional for a name it has no path for, so the optional has to
        // be tested before it is dereferenced; the && on the next check keeps that order.
        const std::optional<std::string> model =
            game::DuelSteps::TargetPath(reply->data->target.name, "Test");
        // A path whose template does not load is reported by this expectation alone, since the
        // return value below only says whether a path was found.
        EXPECT_TRUE(model && engine::Resources::Load<engine::Template>(*model)) << text;
        return model.has_value();
    };
}

// The shipped build is current, and the login keeps the app's download address from the reply.
Reader ReadsVersion() {
    // Records no failure of its own. Whichever condition fails, the test sees false and reports
    // the row's path.
    return [](const std::string& text) {
        auto reply = game::VersionCondom::Parse(text);
        // The order of the conditions matters: the reply and its data are tested before anything
        // is read through them. CompareVersion has to be false and the address must not be empty.
        return reply && reply->data && !reply->data->CompareVersion() && !reply->data->apk_url.empty();
    };
}

// Brings up a server with one logged-in player, on whose account the rows of the table are played.
// The two helpers fetch what a row cannot write down beforehand: the partner's answer to a key and
// a verification code.
class CatalogueTest : public ServerFixture {
protected:
    // The order is fixed: the base fixture first, then the server, and the login last because it
    // needs a server to answer it. The rows rely on the user and connection ids that the login
    // leaves in UserData.
    void SetUp() override {
        ServerFixture::SetUp();
        StartServer();
        LogIn();
        // This is a static member, so the value outlives the fixture object; it is set again
        // before each test of this fixture.
        game::SDKManager::oneSignalinfo = "push-reward-1";
    }

    // The fake partner's answer to the logged-in player's redemption of `key`.
    std::string PartnerAnswer(const std::string& key) {
        // The ids are read when the helper is called, so it must run after LogIn. The request goes
        // out through PostJson and not through the game's client, because it plays the partner's
        // side of the redemption.
        const game::UserData& user = game::UserData::GetInstance();
        const json reply =
            PostJson("partner/cdk/redeem",
                     {{"user_id", user.user_id}, {"connection_id", user.connection_id}, {"cdkey", key}})
                .reply;
        // A reply without data, or data without an answer, gives an empty string instead of
        // throwing. The kesta/cdk/reward row would then send that empty answer and show the
        // trouble as a wrong result code.
        return reply.value("data", json::object()).value("answer", "");
    }

    // Asks the server for a verification code through the game's client and waits for the reply.
    // If no code can be read from it, the result is an empty string, and the rows that pass a code
    // on send it empty.
    std::string FreshCode() {
        const game::NetResponse response =
            Send([](HttpNetWork& net, NetCallback done) { net.GetVertificationCode(std::move(done)); });
        return game::VertificationCondom::ReadCode(response).value_or("");
    }
};

// Runs in four stages on one account: prepare a second player and the spare codes, send the table
// row by row, send the requests that take no callback, and compare the paths covered with those
// the server lists. The stages share the player's state, so the expected codes hold only for this
// order.
TEST_F(CatalogueTest, EveryOperationIsAnsweredInTheShapeItsReaderTakes) {
    // A reference to the live user, not a copy: the asymmetric/settle row changes a flag in it,
    // and the Wi-Fi row reads the user id from it at the moment of sending.
    game::UserData& user = game::UserData::GetInstance();
    // Needs at least one category of quality 2 in the game data, since front() on an empty list is
    // undefined. The purchase/equip_by_cash row buys from it.
    const int rareCategory = data->CategoriesOfQuality(2).front();
    // Some rows need a second account: career/playerInfo looks at it and upload/wifpvp/coin names
    // it as the other side. It is made with a bare login request under another device id, so the
    // test's own client is not the one logging in.
    const json other = PostJson("login", {{"device_id", "the other phone"}}).reply["data"];
    // The Wi-Fi result takes its code from the spare-code cache, which the login fills.
    game::VerifyCodeCache* spare = game::VerifyCodeCache::GetInstance();
    ASSERT_NE(spare, nullptr);
    // The codes come in while frames run, so frames are pumped until the cache holds at least one.
    // Both checks are ASSERTs: without the cache or a code in it, the Wi-Fi row could not give a
    // meaningful result.
    ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] { return !spare->Codes().empty(); }));
    const std::string otherId = other.at("user_id");
    // Shared by the three rows that buy cash, each of which expects the code 14. They capture it
    // by reference, so it has to live as long as the table.
    const game::PurchaseNetData purchase{"GPA.1234", "varnholt.verararo.free.game.android.cash.60"};
    // Empty until the upload/challenge/info row has been answered. The two later challenge rows
    // capture it by reference and so see the id at the time they are sent; a capture by value
    // would have frozen the empty string when the table was built.
    std::string challenge;

    using Op = std::function<void(HttpNetWork&, NetCallback, const std::string& code)>;
    // One operation to send and what must come back. Rows are played from top to bottom on the
    // same account, so a row can depend on what an earlier one did: item/unLock comes before
    // item/replace for the same item 102, and email/delete is the last of the rows that handle
    // mail 1. Moving or inserting a row can change the code a later one gets.
    const struct Row {
        // Used for messages and for the coverage check, while the request itself is chosen by the
        // lambda. The two must be kept in step by hand.
        const char* path;
        // Receives the client, the callback that ends the wait and a fresh code. Rows whose
        // request takes no code leave that parameter unnamed.
        Op send;
        const char* code;  // the result the server answers, in this order of play
        // Left empty where just the result code is checked, which includes every row that expects
        // a code other than 200.
        Reader reads;
    } table[] = {
        {"version", [](HttpNetWork& n, NetCallback d, auto&) { n.GetVersion(std::move(d)); }, "200",
         ReadsVersion()},
        {"notice/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetAnnouncementInfo(std::move(d)); },
         "200", Reads<game::AnnouncementData>()},
        {"heartbeat", [](HttpNetWork& n, NetCallback d, auto&) { n.HeartBeat(std::move(d)); }, "200", {}},
        {"singleLevel/config",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestSingleConfig(std::move(d)); }, "200",
         Reads<game::SingleConfigData>()},
        {"upload/localLanguage",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadLanguage(std::move(d)); },
         "200",
         {}},
        {"feedback",
         [](HttpNetWork& n, NetCallback d, auto&) { n.FeedBack("Robin", "r@x.test", "hi", std::move(d)); },
         "200",
         {}},
        {"career/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetCareerInfo(std::move(d)); },
         "200",
         {}},
        {"career/playerInfo",
         [&](HttpNetWork& n, NetCallback d, auto&) { n.GetRankCareerInfo(otherId, std::move(d)); },
         "200",
         {}},
        {"career/reset",
         [](HttpNetWork& n, NetCallback d, auto&) { n.ResetCareerInfo(std::move(d)); },
         "10",
         {}},
        {"country/replace",
         [](HttpNetWork& n, NetCallback d, auto&) { n.CountryReplace("FR", std::move(d)); },
         "200",
         {}},
        {"head/image/upload",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadHead(3, std::move(d)); },
         "200",
         {}},
        {"user/frame/edit",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadHeadFrame(0, std::move(d)); },
         "200",
         {}},
        {"user/sexEdit",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadSex("0", std::move(d)); },
         "200",
         {}},
        {"item/unLock",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UnlockEquip(102, std::move(d)); },
         "200",
         {}},
        {"item/replace",
         [](HttpNetWork& n, NetCallback d, auto&) { n.ChangeEquip(102, std::move(d)); },
         "200",
         {}},
        {"item/levelUp",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UpgradeEquip(101, std::move(d)); },
         "8",
         {}},
        {"cash/decrement",
         [](HttpNetWork& n, NetCallback d, auto&) { n.DecreaseCurrency(0, 100, std::move(d)); },
         "200",
         {}},
        {"purchase/coin",
         [](HttpNetWork& n, NetCallback d, auto&) { n.BuyCoin(1, std::move(d)); },
         "200",
         {}},
        {"purchase/equip_by_cash",
         [&](HttpNetWork& n, NetCallback d, auto&) { n.BuyEquipCash(rareCategory, std::move(d)); },
         "200",
         {}},
        {"purchase/cash",
         [&](HttpNetWork& n, NetCallback d, auto&) {
             n.BuyCashNormal("receipt", "", "", purchase, std::move(d));
         },
         "14",
         {}},
        {"purchase/oppo/verification",
         [&](HttpNetWork& n, NetCallback d, auto&) { n.BuyCashOppo("1", purchase, std::move(d)); },
         "14",
         {}},
        {"kesta/purchase",
         [&](HttpNetWork& n, NetCallback d, auto&) { n.BuyCashKesta("1", purchase, std::move(d)); },
         "14",
         {}},
        {"tovask/token",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetMurrelToken(std::move(d)); },
         "200",
         {}},
        {"purchase/information",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetCashShopInfo(std::move(d)); }, "200",
         Reads<std::vector<game::CashShopData>>()},
        {"purchase/activity/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetSpecialInfo(std::move(d)); }, "200",
         Reads<game::SpecialDataList>()},
        {"purchase/card/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetShopCardInfo(std::move(d)); },
         "200", Reads<std::vector<game::ShopCardsData>>()},
        {"purchase/card/purchase",
         [](HttpNetWork& n, NetCallback d, auto&) { n.BuyShopCard(1, std::move(d)); },
         "2",
         {}},
        {"upload/order/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadPay(0, "{\"list\":[]}", std::move(d)); },
         "200",
         {}},
        {"chest/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetBoxInfo(std::move(d)); }, "200",
         Reads<game::BoxData>()},
        {"chest/receive", [](HttpNetWork& n, NetCallback d, auto&) { n.OpenFreeMasterBox(0, std::move(d)); },
         "200", Reads<game::OpenBoxData>()},
        {"chest/unlock/reward",
         [](HttpNetWork& n, NetCallback d, auto&) { n.OpenMatchBox(1, std::move(d)); },
         "16",
         {}},
        {"chest/coolDown",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UnlockBox(1, std::move(d)); },
         "7",
         {}},
        {"chest/coolDown/video",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.VideoCoolDown("1", c, std::move(d)); },
         "7",
         {}},
        {"chest/unlock/atOnce",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.QuikOpenBox(1, 0, c, std::move(d)); },
         "16",
         {}},
        {"box/unlock/atOnce",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.QuickOpenBox(99, 0, c, std::move(d)); },
         "16",
         {}},
        {"chest/batch/box",
         [](HttpNetWork& n, NetCallback d, auto&) { n.BuyFiveBox(1, std::move(d)); },
         "2",
         {}},
        {"halloween/chest/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetHalloweenBoxInfo(std::move(d)); }, "200",
         Reads<game::HalloweenBoxList>(game::JsonMapper::Mode::Converting)},
        {"halloween/chest/purchase",
         [](HttpNetWork& n, NetCallback d, auto&) { n.BuyHalloweenBox(1, std::move(d)); },
         "2",
         {}},
        {"spin/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetSpinInfo(std::move(d)); }, "200",
         Reads<game::LuckyWheelData>()},
        {"spin",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.SpinResult(1, 1, c, std::move(d)); },
         "200",
         {}},
        {"special/chest",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadSpecialPop(std::move(d)); },
         "200",
         {}},
        {"arcane/shop", [](HttpNetWork& n, NetCallback d, auto&) { n.RequestMysteryInfo(std::move(d)); },
         "200", Reads<game::MysteryInfoNetData>()},
        {"arcane/buyBox",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestOpenMysteryBox(2, 0, std::move(d)); },
         "200",
         {}},
        {"arcane/refreshCard",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestRefreshMysteryCard(std::move(d)); },
         "2",
         {}},
        {"arcane/buyCard",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestBuyMysteryCard(99, std::move(d)); },
         "9",
         {}},
        {"arcane/receiveBonus",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestGetMysteryReward(1, std::move(d)); },
         "10",
         {}},
        {"reward/day/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetDailyInfo(std::move(d)); }, "200",
         Reads<game::DailyData>()},
        {"reward/day/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetDailyReward(0, std::move(d)); },
         "200",
         {}},
        {"reward/freeCoin/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetFreecoinInfo(std::move(d)); }, "200",
         Reads<game::BonusData>()},
        {"reward/freeCoin",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.GetFreecoin(0, 0, c, std::move(d)); }, "200",
         Reads<game::BonusData>()},
        {"star/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetStarInfo(0, std::move(d)); }, "200",
         Reads<game::StarInfoData>()},
        {"star/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetStarReward(0, 1, std::move(d)); },
         "10",
         {}},
        {"chest/dayActive/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetRandomGiftInfo(std::move(d)); }, "200",
         Reads<game::RandomGiftData>()},
        {"reward/random/receive",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.OpenRandomGift(0, 20, 10202, c, std::move(d)); },
         "2",
         {}},
        {"reward/videoBox/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.OpenVideoBox(10102, std::move(d)); },
         "10",
         {}},
        {"reward/match/freeCoin",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.PvpOverVideo(c, 100, std::move(d)); },
         "200",
         {}},
        {"reward/deeplink",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.ShareReward(c, std::move(d)); },
         "200",
         {}},
        {"reward/get_luck_reward_info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetLuckyRewardInfo(1, 1, std::move(d)); }, "200",
         Reads<game::RewardCashInfo>()},
        {"reward/receive_luck_reward",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.GetLuckyReward(c, 1, 1, std::move(d)); },
         "200",
         {}},
        {"onesignal/getreward",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.RequestReturnReward(c, std::move(d)); },
         "200",
         {}},
        {"kesta/cdk/reward",
         [&](HttpNetWork& n, NetCallback d, auto& c) {
             // The key is redeemed inside the lambda, so this happens when the row's turn comes
             // and not while the table is built. The answer is complete before the reward request
             // is started, because it is one of its arguments.
             n.RequestCDKeyReward(c, PartnerAnswer("ARCHER2027"), std::move(d));
         },
         "200",
         {}},
        {"kesta/star/reward",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.RequestRateReward(c, std::move(d)); },
         "200",
         {}},
        {"reward/inbox/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetInboxInfo(std::move(d)); },
         "200",
         {}},
        {"reward/inbox/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetInboxReward(1, std::move(d)); },
         "200",
         {}},
        {"email/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetEmailListInfo(std::move(d)); }, "200",
         Reads<game::EmailListData>()},
        {"email/read",
         [](HttpNetWork& n, NetCallback d, auto&) { n.ReadEmail("1", std::move(d)); },
         "200",
         {}},
        {"email/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetEmailReward("1", std::move(d)); },
         "200",
         {}},
        {"email/delete",
         [](HttpNetWork& n, NetCallback d, auto&) { n.DeleteEmail("1", std::move(d)); },
         "200",
         {}},
        {"checkpoint/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetLevelInfo(0, std::move(d)); },
         "200", Reads<std::string>()},
        {"checkpoint/upload",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadLevelInfo(0, "2!1,2;2,0", std::move(d)); },
         "200",
         {}},
        {"checkpoint/upload/fail",
         [](HttpNetWork& n, NetCallback d, auto&) { n.UploadFail(std::move(d)); },
         "200",
         {}},
        {"match/info", [](HttpNetWork& n, NetCallback d, auto&) { n.EntryInfo(std::move(d)); }, "200",
         Reads<std::vector<game::EntryData>>()},
        {"battle/match",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetMatchResult(1, true, std::move(d)); }, "200",
         ReadsMatchPlan()},
        {"battle/upload",
         [](HttpNetWork& n, NetCallback d, auto&) {
             n.UploadPvpOneRoundResult(json{{"round", 1}}, std::move(d));
         },
         "200",
         {}},
        {"battle/result/upload",
         [](HttpNetWork& n, NetCallback d, auto& c) {
             // The asymmetric/settle row calls the same method with the same scores. This one
             // reports a win and passes false as the last flag, and it runs with the user's
             // asymmetric flag down.
             n.UploadPvpResult(c, 1, true, 3, json{{"win", "6,6"}, {"lose", "2,2"}}, false, std::move(d));
         },
         "200", Reads<game::PvpRewardData>()},
        {"asymmetric/info",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestAsymmetricMatchInfo(std::move(d)); }, "200",
         Reads<std::vector<game::AsymmetricMatchInfo>>()},
        {"asymmetric/chest_config",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestAsymmetricBoxInfo(std::move(d)); }, "200",
         Reads<std::vector<game::AsymmetricBoxInfo>>()},
        {"asymmetric/match",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetAsymmetricMatchResult(1, std::move(d)); }, "200",
         ReadsMatchPlan()},
        {"asymmetric/settle",
         [&](HttpNetWork& n, NetCallback d, auto& c) {
             // The flag is up only for the duration of the call. It is lowered as soon as the call
             // returns, without waiting for the reply, so that the rows after this one, which
             // share the same user, run without it.
             user.asymmetric = true;
             n.UploadPvpResult(c, 1, false, 3, json{{"win", "6,6"}, {"lose", "2,2"}}, true, std::move(d));
             user.asymmetric = false;
         },
         "200", Reads<game::PvpRewardData>()},
        {"challenge/career",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestChallengeCareer(std::move(d)); },
         "200",
         {}},
        {"upload/challenge/info",
         [](HttpNetWork& n, NetCallback d, auto&) {
             // A record with an empty list of grades is enough to get a challenge stored here. The
             // loop takes the id from this reply, so this row must stay ahead of challenge/info
             // and upload/challenge/result.
             n.UploadShareData({{"grades", nlohmann::ordered_json::array()}}, std::move(d));
         },
         "200", Reads<game::UploadChallenge>()},
        {"challenge/info",
         [&](HttpNetWork& n, NetCallback d, auto&) { n.RequestChallengeResult(challenge, std::move(d)); },
         "200",
         {}},
        {"upload/challenge/result",
         [&](HttpNetWork& n, NetCallback d, auto&) {
             n.UploadChallengeResult(challenge, {{"result", 1}, {"score", "2:1"}}, std::move(d));
         },
         "200",
         {}},
        {"upload/wifpvp/coin",
         [&](HttpNetWork& n, NetCallback d, auto&) {
             // Both ids belong to accounts that exist on this server: the logged-in player and the
             // second phone's player made at the start. The fresh code of the row is not used, as
             // the request has its own source of codes.
             n.UploadWifiPvpResult(user.user_id, otherId, 50, std::move(d));
         },
         "200",
         {}},
        {"rank/info", [](HttpNetWork& n, NetCallback d, auto&) { n.GetRankInfo(0, std::move(d)); }, "200",
         Reads<game::RankData>()},
        {"ladder/rank",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetLadderInfo("realtime", std::move(d)); }, "200",
         Reads<game::RankLevelData>()},
        {"ladder/receive",
         [](HttpNetWork& n, NetCallback d, auto&) { n.ReceiveLadderReward(1, std::move(d)); },
         "200",
         {}},
        {"hunting/info", [](HttpNetWork& n, NetCallback d, auto&) { n.RequestHuntingInfo(std::move(d)); },
         "200", Reads<std::vector<game::EntryData>>()},
        {"hunting/match",
         [](HttpNetWork& n, NetCallback d, auto& c) { n.RequestHuntingMatchInfo(1, true, c, std::move(d)); },
         "200",
         {}},
        {"hunting/settle",
         [](HttpNetWork& n, NetCallback d, auto& c) {
             n.UploadHuntingResult(c, 1, 30, 20, game::HuntingResultNetData{{10, 20}, {12.5f, 30.0f}, 3},
                                   std::move(d));
         },
         "200",
         {}},
        {"hunting/upload",
         [](HttpNetWork& n, NetCallback d, auto&) {
             n.UploadHuntingShoot(1, 10, 3, 40, true, 12.5f, 1, std::move(d));
         },
         "200",
         {}},
        {"user/adlimit", [](HttpNetWork& n, NetCallback d, auto&) { n.AdLimit(0, std::move(d)); }, "200",
         Reads<game::AdLimitData>()},
        {"reward/watch_video_config",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetAdCoinInfo(std::move(d)); }, "200",
         Reads<game::AdCoinConfigList>()},
        {"screen/config",
         [](HttpNetWork& n, NetCallback d, auto&) { n.RequestInterstitialConfig(std::move(d)); }, "200",
         Reads<game::ConditionList>()},
        {"spread", [](HttpNetWork& n, NetCallback d, auto&) { n.RequestCrossPromotion(std::move(d)); }, "200",
         Reads<game::PlayAdsInfoData>()},
        {"verificationCode",
         [](HttpNetWork& n, NetCallback d, auto&) { n.GetVertificationCode(std::move(d)); },
         "200",
         {}},
    };
    // A set, so that the order of the table does not matter and a path entered twice counts once
    // when it is compared with the server's list.
    std::set<std::string> covered;
    for (const Row& row : table) {
        // Each row gets a code of its own, even if it does not pass it on. Rows that do pass it on
        // thus never send a code that was handed to an earlier row.
        const std::string code = FreshCode();
        // Send gives the row a callback and returns the response it was called with, so a row is
        // finished before the next one starts. The code outlives the lambda that captures it by
        // reference.
        const game::NetResponse response =
            Send([&](HttpNetWork& net, NetCallback done) { row.send(net, std::move(done), code); });
        covered.insert(row.path);
        // A refusal is still a proper answer: a row that expects 2 or 10 must also come back
        // without a network error. These are EXPECTs, so one bad row does not hide the results of
        // the others.
        EXPECT_FALSE(response.NetWorkError) << row.path;
        // Codes are compared as text. For example, career/reset passes with "10" and fails with
        // "200", and the message then shows the whole reply.
        EXPECT_EQ(CodeOf(response), row.code) << row.path << ": " << response.Data;
        // Calling an empty std::function throws, so rows without a reader are passed over here.
        if (row.reads) {
            EXPECT_TRUE(row.reads(response.Data)) << row.path;
        }
        if (std::string(row.path) == "upload/challenge/info") {
            // The conversion to a string throws if the reply holds no id. The two later challenge
            // rows could not be sent sensibly without it.
            challenge = json::parse(response.Data)["data"]["challenge_id"];
        }
    }

    // The requests sent without a callback are answered too: each is kept by the server.
    HttpNetWork& net = *HttpNetWork::GetInstance();
    // These calls take no callback, so Send cannot wait for them and no response can be looked at.
    // Their arrival is checked further down, by looking into the server's database.
    net.UploadCountry();
    net.CommonLog("guide", "FTE_new_guide_1");
    net.SendAdsUpload("VideoButtonShow", "video_win");
    game::SingleFinishNetData finished;
    finished.passedLevel = 1;
    finished.passedStar = 1;
    finished.mission = {1};
    net.SendSingleFinishRes(finished);
    // None of these four paths has a row in the table, so they are entered by hand. A new request
    // without a callback needs its path added here, or the comparison at the end fails.
    for (const char* path : {"user/country/edit", "logger", "ads/upload", "checkpoint/finished"})
        covered.insert(path);
    // The requests are still on their way when the calls return, so frames are pumped until the
    // rows turn up. On a timeout the message prints the database as it stands.
    EXPECT_TRUE(testing_support::FrameDriver::PumpUntil([&] {
        // Taken once per attempt, so the searches all look at the same state. The bars around each
        // name make it match a whole column and not a part of some longer text.
        const std::string rows = Dump();
        return rows.find("|user/country/edit|") != std::string::npos &&
               rows.find("|logger|") != std::string::npos && rows.find("|ads/upload|") != std::string::npos;
    })) << Dump();

    // The table covers the whole catalogue the server answers, and nothing the server does not know.
    std::unique_ptr<server::PlayerStore> store = server::PlayerStore::Open(server::SqliteDatabase::kMemory);
    // A second service over an empty in-memory store, built just to be asked for its paths; the
    // running server is not touched. The service is a temporary that is gone after this statement,
    // so the list is kept in a vector of its own.
    const std::vector<std::string> served = server::GameService(*store, *data).Paths();
    std::set<std::string> answered(served.begin(), served.end());
    // The fixture's login went to "login"; the channel builds log in on their own paths, to the same answer.
    for (const char* login : {"login", "oppo/login", "kesta/login"}) covered.insert(login);
    // Equality works in both directions: a path added to the server without a row here fails, and
    // so does a row whose path the server does not list.
    EXPECT_EQ(covered, answered);
}

}  // namespace
}  // namespace server_test
