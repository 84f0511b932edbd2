/*
 * Plays the end of a duel from the battle window's final step to the result window or the way
 * home, against a fake game server. The decided result is first kept as a pending record, then a
 * verification code is fetched, then the result is uploaded with that code. The tests break this
 * chain at each link and check what stays pending, which dialog appears and whether balances
 * change. Player data, match state and the data cache are global, so a test that runs several
 * cases has to rebuild the window and clear what the previous case left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/PlayerPreferDefine.h"
#include "src/data/store/RecordFile.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/duel/state/PvpResultLedger.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelBattleWindowFixture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::FakeGameServer;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;
using nlohmann::json;

// Used both to set the fake reply and to count requests, so the two cannot drift apart.
constexpr const char* kUpload = "battle/result/upload";

using testing_support::Ui;
using testing_support::Showing;
using testing_support::Ready;
// Pumps frames until the window can be used and returns false if it never gets there, so callers
// wrap it in an assertion before clicking.
bool WaitReady(UIWindowName name) {
    return FrameDriver::PumpUntil([name] { return Ready(name) != nullptr; }, 5000);
}

// The part of an accepted reply that does not change between tests is fixed here. The default
// quality of 3 is what the chest event and reward checks rely on.
json Reward(int64_t coin, int64_t cash, int quality = 3) {
    return {{"current_coin", coin}, {"current_cash", cash}, {"box_count", 2}, {"box_position", 3},
            {"box_quality", quality}, {"popup", true},     {"special_time", 1800}};
}

// The battle window of a duel on arena 2, the player "u42" logged in with 500 coins and 20 cash, whose
// decided result the test starts as the window's end does.
class DuelResultUploadTest : public DuelBattleWindowTest {
protected:
    // The base fixture opens the battle window first; the player, the texts and the replies are
    // then set before any test starts the result.
    void SetUp() override {
        DuelBattleWindowTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);  // attribution events go out
        auto& terms = engine::LocalizationTable::Instance();
        // The dialog test reads the button's English label, so the texts have to be loaded and the
        // language chosen.
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        UserData& user = UserData::GetInstance();
        user.user_id = "u42";
        user.SetCoin(500, true);
        user.SetCash(20, true);
        HttpNetWork::isLogin = true;
        // Each role gets its own name as its token, so the recorded events can be compared with
        // the role names directly.
        for (const char* role : {PvpResultLedger::kTenthRole, PvpResultLedger::kFirstTenRole})
            Statistics::SetEventToken(role, role);
        // Each request gets the same code, so its value cannot show whether a new one was fetched.
        // Tests count the requests for that.
        server.SetReply("verificationCode", Reply::Ok({{"code", "vc-1"}}));
        // The balances differ from the starting 500 and 20, so an update that was not applied
        // shows up.
        server.SetReply(kUpload, Reply::Ok(Reward(900, 35)));
        server.SetReply("asymmetric/settle", Reply::Ok(Reward(800, 30, 12)));
        server.SetReply("checkpoint/upload/fail", Reply::Ok({{"popup", true}, {"item_id", 10101}}));
    }

    // Sets won by each side, and the round the controller had reached.
    static void Decide(int mine, int theirs, int round) {
        // The round is one past the last set played: a 2:0 win after set 2 has round 3 and is
        // uploaded as round 2.
        Config::Player1WonSet = mine;
        Config::Player2WonSet = theirs;
        Config::round = round;
    }
    // A reference to the live record, so each call sees its state at that moment.
    static const LocalPvpResultRecord& Pending() { return UserData::GetInstance().pvpRecord; }
    // Counts since the start of the test, so a test with several cases takes the number beforehand
    // and checks the difference.
    size_t Hits(const std::string& path) const { return server.RequestsTo(path).size(); }
    bool ResultUp() {
        return FrameDriver::PumpUntil([] { return Ui().GetWindow(UIWindowName::FinalRes) != nullptr; }, 5000);
    }
    // The loading window marks the way home, in place of a result window.
    bool HomeUp() {
        return FrameDriver::PumpUntil([] { return Showing(UIWindowName::Loading); }, 5000);
    }
};

TEST_F(DuelResultUploadTest, TheResultIsRecordedBeforeItsCodeAndUploadedAsTheMatchEnded) {
    struct Case {
        const char* name;
        int mine, theirs, round;
        bool asymmetric;
        const char* path;
        const char* sentRound;
        const char* result;
        const char* sound;
    };
    // A draw counts as a win for the player in the upload, the pending record and the sound. The
    // last case shows that only the path differs for an asymmetric player.
    const Case cases[] = {
        {"2:0 after set 2", 2, 0, 3, false, kUpload, "2", "true", "win"},
        {"1:2 after set 3", 1, 2, 4, false, kUpload, "3", "false", "fail"},
        {"a draw after the shoot-off", 1, 1, 5, false, kUpload, "4", "true", "win"},
        {"an asymmetric player", 2, 1, 4, true, "asymmetric/settle", "3", "true", "win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Ui().GetWindow(UIWindowName::OneVsOneGame), nullptr);
        UserData::GetInstance().asymmetric = c.asymmetric;
        UserData::GetInstance().pvpRecord.vertificationCode = "vc-old";  // left by an older result
        Decide(c.mine, c.theirs, c.round);
        // Three of the cases share one path, so the check is for one more request, not for a fixed
        // number.
        const size_t sent = Hits(c.path);
        bus->Clear();
        ASSERT_EQ(window->FinalResultStarts(), 0);
        window->OnSHowFinalRes();
        // No frame has run since the call, so this and the checks down to the wait show what
        // happens at once, before any server answer.
        EXPECT_TRUE(Showing(UIWindowName::Waiting));
        const std::optional<MicData> sound = bus->Last<MicData>(Msg::PLAY_EFFECT);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->path, c.sound);
        EXPECT_EQ(Pending().field, 2) << "pending before the code is asked";
        EXPECT_EQ(Pending().round, c.round - 1);
        // Equal sets count as won, as in the 1:1 case.
        EXPECT_EQ(Pending().win, c.mine >= c.theirs);
        EXPECT_EQ(Pending().scoreJson, Config::GetInstance().GetJsonScore());
        EXPECT_EQ(Pending().vertificationCode, "") << "an older result's code is not reused";
        ASSERT_TRUE(ResultUp());
        ASSERT_EQ(Hits(c.path), sent + 1);
        const auto upload = server.RequestsTo(c.path).back();
        EXPECT_EQ(upload.Field("round"), c.sentRound);
        EXPECT_EQ(upload.Field("match_id"), "2");
        EXPECT_EQ(upload.Field("result"), c.result);
        EXPECT_EQ(upload.Field("code"), "vc-1");
        EXPECT_EQ(Pending().field, 0) << "answered: no longer pending";
        EXPECT_EQ(Pending().vertificationCode, "vc-1");
        // The cleared state must also reach the player's file, or the next start would load the
        // result as still pending.
        const auto stored = RecordFile::ReadText("/pvp_u42.txt");
        ASSERT_TRUE(stored);
        EXPECT_NE(stored->find(R"("field":0)"), std::string::npos) << *stored;

        // The next case starts on a fresh battle window.
        Ui().CloseAllWindow(false, true);
        // Gives the closed windows time to be destroyed before a new one is shown.
        FrameDriver::Step(2);
        // Match state is global and would otherwise carry this case's sets and round into the
        // next.
        Config::GetInstance().Init();
        bus->Clear();
        Ui().Show(UIWindowName::OneVsOneGame, false);
        // The bus was cleared just before, so the message counted here can only come from the new
        // window.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
        // The old window has been destroyed, so the fixture's pointer must be replaced before the
        // next case uses it.
        window = dynamic_cast<OneVsOneGameWindow*>(Ui().GetWindow(UIWindowName::OneVsOneGame));
        ASSERT_NE(window, nullptr);
    }
}

TEST_F(DuelResultUploadTest, AnAcceptedWinUpdatesTheStateAtOnceAndHandsOverToTheResult) {
    // Listens from before the result starts, since both messages are sent on the way to the result
    // window.
    BusRecorder heard({Msg::CLOSE_ONEVSONE, Msg::Msg_RequestRankInfo});
    DataCache::Instance().ladder_level = -1;
    // With nine stored, this match makes ten: both attribution events go out and the count starts
    // again at 0.
    engine::Settings::Instance().SetInt(PlayerPreferDefine::TotalPvp, 9);
    Decide(2, 1, 4);
    window->OnSHowFinalRes();
    ASSERT_TRUE(ResultUp());
    EXPECT_TRUE(DataCache::Instance().popup);
    EXPECT_EQ(DataCache::Instance().special_time, 1800);
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 900);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 35);
    ASSERT_TRUE(Config::rewardData);
    EXPECT_EQ(Config::rewardData->box_quality, 3);
    EXPECT_EQ(engine::Settings::Instance().GetInt(PlayerPreferDefine::TotalPvp, -1), 0);
    EXPECT_EQ(fakes->attribution.events,
              (std::vector<std::string>{PvpResultLedger::kTenthRole, PvpResultLedger::kFirstTenRole}));
    EXPECT_EQ(DesignEvents("get_chest_3"), 1u);
    EXPECT_EQ(heard.Count(Msg::Msg_RequestRankInfo), 1u);
    EXPECT_EQ(heard.Count(Msg::CLOSE_ONEVSONE), 1u);
    // From here the fixture's window pointer refers to a destroyed object and must not be used.
    EXPECT_EQ(Ui().GetWindow(UIWindowName::OneVsOneGame), nullptr) << "every window closed and destroyed";
    EXPECT_TRUE(Showing(UIWindowName::Bg));
    auto* result = dynamic_cast<FinalResWindow*>(Ui().GetWindow(UIWindowName::FinalRes));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->videoCoin, DataCache::Instance().GetMyConfig().match_end_span);
    // The lose gift is asked for only after a loss.
    EXPECT_EQ(Hits("checkpoint/upload/fail"), 0u);
}

TEST_F(DuelResultUploadTest, ALossKeepsOnlyALoseGiftOfTheItemTable) {
    struct Case {
        int item;
        bool kept;
    };
    // Takes an id from the loaded table, so the test does not depend on a particular item. The
    // table must not be empty.
    const int known = GameData::GetInstance().ItemData.begin()->first;
    // The second id must stay absent from the item table, or the gift would be kept.
    for (const Case& c : {Case{known, true}, Case{999999, false}}) {
        SCOPED_TRACE(c.item);
        server.SetReply("checkpoint/upload/fail", Reply::Ok({{"popup", true}, {"item_id", c.item}}));
        // The first case leaves a gift behind, which would make the second look as if it had kept
        // one.
        Config::loseGift.reset();
        Decide(0, 2, 3);
        const size_t asked = Hits("checkpoint/upload/fail");
        window->OnSHowFinalRes();
        ASSERT_TRUE(ResultUp());
        EXPECT_EQ(Hits("checkpoint/upload/fail"), asked + 1);
        EXPECT_EQ(Config::loseGift.has_value(), c.kept);
        EXPECT_EQ(DesignEvents("get_chest_3"), 0u) << "a loss sends no box event";

        // The match state is not reset here, because Decide sets the sets and the round again for
        // each case.
        Ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        bus->Clear();
        Ui().Show(UIWindowName::OneVsOneGame, false);
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
        window = dynamic_cast<OneVsOneGameWindow*>(Ui().GetWindow(UIWindowName::OneVsOneGame));
        ASSERT_NE(window, nullptr);
    }
}

TEST_F(DuelResultUploadTest, AFailedCodeOffersRetryAndCancelLeavesTheResultPendingWithoutACode) {
    // One failure for the first request and one for the retry, so the dialog appears twice.
    server.QueueReplies("verificationCode", {Reply::Status(500), Reply::Status(500)});
    Decide(2, 0, 3);
    window->OnSHowFinalRes();
    ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(UiDriver::ReadText(Ready(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"), "Retry");
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return Hits("verificationCode") == 2; }, 5000)) << "asked again";
    // Lets the first dialog close, so the next wait finds the one raised by the second failure.
    FrameDriver::Step(2);
    ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
    // The right button cancels, which leads home instead of asking again.
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsDoubleButton), "Bg/rightButton"));
    ASSERT_TRUE(HomeUp());
    // Without a code nothing may be uploaded.
    EXPECT_EQ(Hits(kUpload), 0u);
    EXPECT_EQ(Pending().field, 2) << "the next login sends it";
    EXPECT_EQ(Pending().vertificationCode, "") << "and asks a fresh code for it";
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr);
}

TEST_F(DuelResultUploadTest, AFailedUploadRetriesWithTheSameCode) {
    // Only the first upload fails; the retry gets the accepting reply from the setup.
    server.QueueReplies(kUpload, {Reply::Status(500)});
    Decide(2, 0, 3);
    window->OnSHowFinalRes();
    ASSERT_TRUE(WaitReady(UIWindowName::TipsDoubleButton));
    EXPECT_EQ(Pending().field, 2);
    // The code is stored with the pending record before the upload is answered, so a retry can
    // reuse it.
    EXPECT_EQ(Pending().vertificationCode, "vc-1");
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    ASSERT_TRUE(ResultUp());
    ASSERT_EQ(Hits(kUpload), 2u);
    EXPECT_EQ(server.RequestsTo(kUpload)[1].Field("code"), "vc-1");
    // The equal code above proves little alone, as the server hands out one value; the single
    // request shows that it was reused.
    EXPECT_EQ(Hits("verificationCode"), 1u);
}

// A refusal leads home without a result or a balance change; the result stays pending for the next login,
// as the refusal does not say the server has it (the codes that do are in LoginEntryTest's table).
TEST_F(DuelResultUploadTest, ARefusedUploadShowsItsErrorAndLeadsHomeWithoutAResultOrBalanceChange) {
    // The request itself succeeds but its content refuses the result. The player gets a dialog
    // with one button and no retry, unlike after a failed request.
    server.SetReply(kUpload, Reply::Json(R"({"code":"1001","success":"false"})"));
    Decide(2, 0, 3);
    window->OnSHowFinalRes();
    ASSERT_TRUE(WaitReady(UIWindowName::TipsSingleButton));
    EXPECT_NE(Pending().field, 0) << "kept: sent again at the next login";
    ASSERT_TRUE(UiDriver::Click(Ready(UIWindowName::TipsSingleButton), "Bg/Button"));
    ASSERT_TRUE(HomeUp());
    // The starting balances from the setup, untouched by the refusal.
    EXPECT_EQ(UserData::GetInstance().GetCoin(), 500);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 20);
    EXPECT_EQ(Ui().GetWindow(UIWindowName::FinalRes), nullptr);
    EXPECT_FALSE(Config::rewardData);
}

}  // namespace
