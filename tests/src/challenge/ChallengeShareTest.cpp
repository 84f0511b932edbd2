/*
 * Tests sharing a duel: the record is uploaded, the challenge id in the reply is put into a link,
 * and the link goes to the native share call. When the reply is a refusal or an error, the
 * caller's callback runs instead and nothing is shared. The fixture scripts the replies and counts
 * the callbacks, so a test can wait for either outcome. Further cases cover an owner destroyed
 * before the reply, the busy window during the upload, and the events that the share call itself
 * posts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/duel/battle/ChallengeShare.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"

namespace game {
namespace {

using testing_support::FakeGameServer;
using Reply = FakeGameServer::Reply;
using Names = std::vector<std::string>;

class ChallengeShareTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        engine::Reachability::SetForTests(true);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        auto& table = engine::LocalizationTable::Instance();
        table.AddLanguage("English", "en");
        table.SetTranslation(ChallengeShare::kTitleTerm, "English", "Duel me!");
        table.SetTranslation(ChallengeShare::kTextTerm, "English", "Beat my shots");
        table.SetCurrentLanguage("English");
        UserData& user = UserData::GetInstance();
        // The space and the ampersand are there to be escaped; unescaped, the ampersand would cut
        // the id short in the link's query.
        user.user_id = "u 7&x";
        // The link already has a query, so the challenge's parameters have to be joined with an
        // ampersand and not with a question mark.
        user.challenge_deeplink = "https://links.example/deeplink.php?appname=a&code=share";
        owner = engine::GameObject::Create("result window");
        record.opp_info = {"Mia", "CN", "", 2, 104, 201, 301};
        // Three of the set lists are left empty: these tests compare the upload with the record as
        // it stands and don't play it.
        record.grades = {{OneShotData{true, 9, 0.5f, 30}, std::nullopt}, {}, {}, {}};
        record.target = {"Target_Basic", 0};
        record.status = {{18, 1}};
    }

    // Shares `record` and waits for the upload's reply to be handled.
    void ShareAndWait() {
        ChallengeShare::Share(engine::Handle<engine::Object>(owner), record, "share_win_Normal",
                              [this](const std::string&) { ++dialogs; });
        // `uploads` is the running total for the test, so a second call waits for the second
        // request and isn't satisfied by the first.
        ASSERT_TRUE(server.WaitForRequestsTo("upload/challenge/info", ++uploads));
        // Ends on a new callback or on any share call recorded in this test. After a successful
        // share the second condition stays true, so a further call would return at once. A test
        // that calls this repeatedly has to set `dialogsBefore` before each call.
        ASSERT_TRUE(testing_support::FrameDriver::PumpUntil(
            [this] { return dialogs > dialogsBefore || !fakes->native.CallsTo(native::kShare).empty(); }));
    }
    // The design events posted so far, from their log lines (a debug build sends none to the sink).
    Names DesignEvents() const {
        constexpr std::string_view kPrefix = "GA_DesignEvent----";
        Names events;
        for (const engine::LogLine& line : log.Lines()) {
            // `rfind` from position 0 matches at the start of the line or not at all, so it works
            // as a starts-with test.
            if (line.text.rfind(kPrefix, 0) == 0) events.push_back(line.text.substr(kPrefix.size()));
        }
        return events;
    }

    engine::GameObject* owner = nullptr;
    DataPvpData record;
    int dialogs = 0;
    int dialogsBefore = 0;
    size_t uploads = 0;
};

TEST_F(ChallengeShareTest, ACode200ReplySharesTheLinkEvenWhenNotSuccessful) {
    // "code" decides here, although "success" says "false". The id has a slash and a space so that
    // the escaping shows: "c/41 a" becomes "c%2F41+a", and the user "u 7&x" becomes "u+7%26x".
    server.SetReply("upload/challenge/info",
                    Reply::Json(R"({"code":"200","success":"false","data":{"challenge_id":"c/41 a"}})"));
    ShareAndWait();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(DesignEvents(), (Names{"data_pvp_share", "share_win_Normal"}));
    const auto shares = fakes->native.CallsTo(native::kShare);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].args, (Names{"https://links.example/deeplink.php?appname=a&code=share"
                                     "&race_id=c%2F41+a&user_id=u+7%26x",
                                     "Duel me!", "Beat my shots"}));
    const FakeGameServer::Request upload = server.RequestsTo("upload/challenge/info").at(0);
    ASSERT_TRUE(upload.json["data"].is_object()) << "the record goes in as an object";
    // `ToJson` gives an ordered document and the request a plain one, so the record is dumped and
    // parsed again to compare both as the same type.
    EXPECT_EQ(upload.json["data"], nlohmann::json::parse(record.ToJson().dump()));
}

TEST_F(ChallengeShareTest, ARefusalOrATransportErrorOpensTheCallersDialogAndSharesNothing) {
    // Three ways to fail: a refusing code in spite of "success" and an id, an accepted code whose
    // data is no object, and an HTTP error.
    const Reply replies[] = {Reply::Json(R"({"code":"1003","success":"true","data":{"challenge_id":"9"}})"),
                             Reply::Json(R"({"code":"200","data":"none"})"), Reply::Status(500)};
    for (const Reply& reply : replies) {
        server.SetReply("upload/challenge/info", reply);
        dialogsBefore = dialogs;
        ShareAndWait();
        EXPECT_EQ(dialogs, dialogsBefore + 1) << reply.body;
    }
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_TRUE(fakes->native.CallsTo(native::kShare).empty());
}

TEST_F(ChallengeShareTest, NothingRunsOnceTheCallerIsGone) {
    // The delay keeps the request under way while the owner is destroyed. Status 500 is chosen
    // because it would run the callback if the owner still lived.
    server.SetReply("upload/challenge/info", Reply::Status(500).After(100));
    ChallengeShare::Share(engine::Handle<engine::Object>(owner), record, "share_win_Normal",
                          [this](const std::string&) { ++dialogs; });
    engine::World::Instance().DestroyImmediate(owner);
    ASSERT_TRUE(server.WaitForRequestsTo("upload/challenge/info", 1));
    // The late reply has to be worked off before the count is read, or zero would prove nothing.
    EXPECT_TRUE(testing_support::FrameDriver::SettleNetwork());
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ChallengeShareTest, TheBusyOverlayCoversTheUploadUntilItsReplyWhateverItSays) {
    UIRoot::Create();
    ASSERT_TRUE(UIManager::Instance()->PathTableValid());
    // The delayed replies leave time to see the busy window; an immediate one could close it
    // within the three steps below.
    const Reply replies[] = {
        Reply::Json(R"({"code":"200","success":"true","data":{"challenge_id":"7"}})").After(300),
        Reply::Json(R"({"code":"1003","success":"false"})").After(300), Reply::Status(500).After(300)};
    for (const Reply& reply : replies) {
        SCOPED_TRACE(reply.body);
        server.SetReply("upload/challenge/info", reply);
        // The native log keeps the shares of earlier passes, so the wait compares with the count
        // at the start of this pass.
        const size_t shared = fakes->native.CallsTo(native::kShare).size();
        dialogsBefore = dialogs;
        ChallengeShare::Share(engine::Handle<engine::Object>(owner), record, "share_win_Normal",
                              [this](const std::string&) { ++dialogs; });
        Step(3);
        EXPECT_TRUE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Waiting))
            << "busy while on its way";
        ASSERT_TRUE(testing_support::FrameDriver::PumpUntil([&] {
            return dialogs > dialogsBefore || fakes->native.CallsTo(native::kShare).size() > shared;
        }));
        Step(3);
        EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::Waiting));
    }
}

TEST_F(ChallengeShareTest, TheShareSheetCountsTheShareMilestoneEveryTime) {
    UserData::GetInstance().user_id = "u7";
    Statistics::IsSupportFirebase();
    Step(2);
    SDKManager::ShareNormal("https://links.example/x", "t", "d");
    SDKManager::ShareNormal("https://links.example/x", "t", "d");
    Names names;
    for (const auto& event : fakes->analytics.appEvents) names.push_back(event.name);
    // Two shares give "Social_ShareUser" once, with the first, and "Social_ShareEvent" both times.
    EXPECT_EQ(names, (Names{"Social_ShareUser", "Social_ShareEvent", "Social_ShareEvent"}));
}

}  // namespace
}  // namespace game
