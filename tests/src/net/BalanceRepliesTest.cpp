/*
 * Feeds server replies that carry coin and cash balances through each feature's own read-and-apply
 * step, then checks what the player's shared UserData holds. A table of rows describes the
 * replies, and the first test crosses it with four choices of which balances are present. A
 * balance that a step takes but the reply lacks must lead to one request to the fake server for
 * fresh values, so the test keeps a running count of those requests. The second test follows the
 * fresh values themselves, through an incomplete reply and through a direct ask.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/data/cache/BonusData.h"
#include "src/data/player/ServerBalances.h"
#include "src/data/player/UserData.h"
#include "src/data/records/PvpRewardCondom.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/HuntingCondom.h"
#include "src/duel/state/PvpResultLedger.h"
#include "src/home/profile/NationCondom.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/BalanceCheck.h"
#include "src/net/HttpNetWork.h"
#include "src/rewards/boxes/opening/BatchBoxOpening.h"
#include "src/rewards/boxes/opening/BatchBoxWrapper.h"
#include "src/rewards/boxes/opening/OpenBoxCondom.h"
#include "src/rewards/boxes/opening/OpenBoxGrant.h"
#include "src/rewards/mystery/MysteryReplies.h"
#include "src/rewards/wheels/LuckyWheelResultData.h"
#include "src/shop/equipment/EquipCondom.h"
#include "src/shop/purchase/CoinShopCondom.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using Reply = FakeGameServer::Reply;
using Show = ServerBalances::Show;

// The four values all differ, so a failed comparison shows whether a balance was kept, replaced or
// mixed up with the other one.
constexpr int64_t kCoin = 500, kCash = 20;        // the player's balances before each reply
constexpr int64_t kNewCoin = 111, kNewCash = 7;   // what a reply says

// One reply that carries balances: the `data` without them, its names for them, the balances it is read for,
// and the step that reads and applies it as the game does.
struct Row {
    const char* name;
    json data;
    const char* coinKey = "current_coin";
    const char* cashKey = "current_cash";
    // When false, the balance must stay as it was even if the reply names it, and its absence must
    // not cause a request.
    bool takesCoin = true;
    bool takesCash = true;
    // Returns whether the reply could be read, not whether it held both balances.
    std::function<bool(const std::string& reply)> apply;
};

// Reads the whole text as one object, for replies whose type has its own data member. The error
// text is dropped, so a caller sees only an empty result.
template <class Condom>
std::optional<Condom> Read(const std::string& text) {
    std::string error;
    return JsonMapper::ReadObject<Condom>(text, JsonMapper::Mode::Plain, error);
}

// Unwraps the common reply envelope and hands back its data. An unreadable envelope and one
// without data both give nullopt, so the rows need a single check.
template <class T>
std::optional<T> DataOf(const std::string& text) {
    auto reply = SyncReply<T>::Read(text, JsonMapper::Mode::Plain);
    if (!reply || !reply->data) return std::nullopt;
    return reply->data;
}

// The lambdas use the comma operator to discard what Apply returns and yield true. Apply answers
// false when a balance is missing, which is an expected case here and must not look like an
// unreadable reply.
std::vector<Row> Rows() {
    // Zero amounts and no cards leave the box reward nothing to add, so the balances can be
    // compared exactly with those in the reply.
    const json reward = {{"coin", 0}, {"cash", 0}, {"cards", json::array()}};
    return {
        {"balance reply (coins, cash decrement, videos, store)", json::object(), "current_coin", "current_cash",
         true, true,
         [](const std::string& text) {
             std::string error;
             auto reply = CoinShopCondom::Parse(text, error);
             return reply && reply->data && (reply->data->Apply("test", Show::Now, Show::Now), true);
         }},
        {"match result", {{"box_count", 1}}, "current_coin", "current_cash", true, true,
         [](const std::string& text) {
             auto reply = Read<PvpRewardCondom>(text);
             return reply && (PvpResultLedger::Apply(reply->data), true);
         }},
        {"hunting match", {{"time", 60}}, "current_coin", "current_cash", true, true,
         [](const std::string& text) {
             auto reply = Read<HuntingCondom>(text);
             return reply && (reply->data.balances.Apply("test", Show::Now, Show::Now), true);
         }},
        {"free coins", {{"receive", false}}, "current_coin", "current_cash", true, true,
         [](const std::string& text) {
             // Show::Later must not delay the stored values: the test reads UserData straight
             // after this step and expects the new balances there.
             auto data = DataOf<BonusData>(text);
             return data && (data->balances.Apply("test", Show::Later, Show::Later), true);
         }},
        {"wheel spin", {{"index", 1}, {"reward", {{"item_id", 800}, {"count", 5}}}}, "current_coin",
         "current_cash", true, true,
         [](const std::string& text) {
             auto data = DataOf<LuckyWheelResultData>(text);
             return data && (data->balances.Apply("test", Show::Later, Show::Later), true);
         }},
        {"five boxes", {{"list", json::array()}}, "current_coin", "current_cash", true, true,
         [](const std::string& text) {
             auto data = DataOf<BatchBoxList>(text);
             int64_t before = 0;
             return data && (BatchBoxOpening::Apply(*data, before), true);
         }},
        {"mystery refresh", {{"cardsList", json::array()}}, "current_coin", "current_cash", true, true,
         [](const std::string& text) {
             auto data = DataOf<MysteryCardRefreshData>(text);
             return data && (data->balances.Apply("test", Show::Now, Show::Now), true);
         }},
        {"upgrade", json::object(), "current_coin", "current_cash", true, false,
         [](const std::string& text) {
             // An upgrade takes coins only. A reply with cash 7 leaves the player's 20 in place,
             // and a reply without cash asks for nothing.
             auto data = DataOf<EquipUpgradeData>(text);
             return data && (data->balances.Apply("test", Show::Now, Show::Skip), true);
         }},
        {"nation change", {{"country", {{"name", "FR"}, {"count", 0}, {"cost", 120}}}}, "coin", "cash", true, true,
         [](const std::string& text) {
             auto data = DataOf<NationData>(text);
             return data && (data->balances.Apply("test", Show::Now, Show::Now), true);
         }},
        {"box opened with cash", {{"reward", reward}}, "current_coin", "current_cash", false, true,
         [](const std::string& text) {
             // The reverse of the upgrade row: a reply with coin 111 must leave the player's 500
             // alone.
             auto data = DataOf<OpenBoxData>(text);
             return data && (OpenBoxGrant::Apply(data->reward, data->balances), true);
         }},
    };
}

class BalanceRepliesTest : public testing_support::ServerTest {
protected:
    // The base fixture is set up first. The culture, user id and login flag are shared state
    // outside the fixture, so they are set again before each test.
    void SetUp() override {
        ServerTest::SetUp();
        JsonMapper::SetCulture("zh");
        UserData::GetInstance().user_id = "u42";
        HttpNetWork::isLogin = true;
        HttpNetWork::GetInstance();
        engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
    }
};

// Every reply that carries balances, with each balance left out in turn: only the balances present change,
// and a balance the step takes but the reply left out is asked of the server afresh.
TEST_F(BalanceRepliesTest, EveryBalanceReplyChangesOnlyTheBalancesItCarries) {
    server.SetReply("reward/freeCoin/info", Reply::Status(500));  // the fresh balances do not come
    struct Members {
        const char* name;
        bool coin, cash;
    };
    const Members subsets[] = {{"both", true, true}, {"coins only", true, false}, {"cash only", false, true},
                               {"neither", false, false}};
    // Counts over the whole table, because the server's list of requests is not cleared between
    // cases. Eight rows take both balances and add 3 each, two rows take one and add 2 each, which
    // ends at 28.
    size_t asked = 0;
    for (const Row& row : Rows()) {
        for (const Members& m : subsets) {
            SCOPED_TRACE(std::string(row.name) + ", " + m.name);
            UserData& user = UserData::GetInstance();
            // UserData outlives each case, so both balances go back to their starting values.
            // Otherwise a 111 left by the case before would pass for a balance just applied.
            user.SetCoin(kCoin, true);
            user.SetCash(kCash, true);
            json data = row.data;
            if (m.coin) data[row.coinKey] = kNewCoin;
            if (m.cash) data[row.cashKey] = kNewCash;
            const json reply = {{"code", "200"}, {"success", "true"}, {"data", data}};
            ASSERT_TRUE(row.apply(reply.dump())) << "the reply reads";
            EXPECT_EQ(user.GetCoin(), row.takesCoin && m.coin ? kNewCoin : kCoin);
            EXPECT_EQ(user.GetCash(), row.takesCash && m.cash ? kNewCash : kCash);
            // Two missing balances still make one request, so "neither" raises the count by 1, not
            // 2.
            const bool missing = (row.takesCoin && !m.coin) || (row.takesCash && !m.cash);
            if (missing) ++asked;
            // Waiting shows that the expected request arrived. Settling the network then lets the
            // failed answer and any surplus request come in before the exact count is compared.
            ASSERT_TRUE(server.WaitForRequestsTo("reward/freeCoin/info", asked));
            ASSERT_TRUE(FrameDriver::SettleNetwork());
            EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), asked) << "fresh balances asked";
            EXPECT_EQ(user.GetCoin(), row.takesCoin && m.coin ? kNewCoin : kCoin) << "a failed ask changes nothing";
        }
    }
}

// The fresh balances stand once they come, each only when present.
TEST_F(BalanceRepliesTest, FreshBalancesReplaceOnlyTheMembersTheyCarry) {
    UserData& user = UserData::GetInstance();
    user.SetCoin(kCoin, true);
    user.SetCash(kCash, true);
    // This answer has no coin member, so the 300 applied below has to survive it.
    server.SetReply("reward/freeCoin/info", Reply::Ok({{"receive", false}, {"current_cash", 64}}));
    ServerBalances coinsOnly;
    coinsOnly.current_coin = 300;
    // False reports that cash was missing. The coins are applied all the same, and the request for
    // fresh balances goes out.
    EXPECT_FALSE(coinsOnly.Apply("test", Show::Now, Show::Now));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return user.GetCash() == 64; }));
    EXPECT_EQ(user.GetCoin(), 300);

    // Set by the callback even when no balances come, through value_or, so the wait ends and the
    // comparison below fails with a clear value.
    std::optional<ServerBalances> heard;
    engine::GameObject* owner = engine::GameObject::Create("owner");
    server.SetReply("reward/freeCoin/info", Reply::Ok({{"current_coin", 9}, {"current_cash", 8}}));
    // One ask has two effects to check: the callback receives the fresh balances, and UserData
    // takes them too.
    BalanceCheck::Ask(engine::Handle<engine::Object>(owner),
                      [&](const std::optional<ServerBalances>& fresh) { heard = fresh.value_or(ServerBalances{}); });
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return heard.has_value(); }));
    EXPECT_EQ(heard->current_coin, 9);
    EXPECT_EQ(user.GetCoin(), 9);
    EXPECT_EQ(user.GetCash(), 8);
}

}  // namespace
}  // namespace game
