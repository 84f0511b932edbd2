/*
 * Plays through the end of a challenge without a duel: a prepared record and two set counts are
 * put in the duel config, the result window is opened, and time is stepped by hand to check the
 * entry, the back key and sharing. Sharing goes through a fake server and a fake native share
 * call, so the uploaded record and the shared link can both be read back. The last tests drive the
 * opponent widget alone, whose name and picture come from the record, from caches in UserData or
 * after messages on the bus.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/net/Reachability.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/ChallengeOverWindow.h"
#include "src/challenge/ChallengePlayerInfoComponent.h"
#include "src/home/lobby/Menu.h"
#include "src/platform/bridge/NativeNames.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;
using Names = std::vector<std::string>;

// The record just played: a sharer with head `head` and social id `socialId`, two sets at 18 and 20 m.
DataPvpData PlayedRecord(int head = 2, const std::string& socialId = "") {
    DataPvpData record;
    record.opp_info = {"Robin", "GB", socialId, head, 101, 201, 301};
    record.target = {"Target_Basic", 0.5f};
    // Four sets of two empty slots are made first and two of them filled below; the last two stay
    // unplayed. There is one status entry per played set, and the upload test looks for the 20 of
    // the second.
    record.grades.assign(4, {std::nullopt, std::nullopt});
    record.grades[0] = {OneShotData{true, 8, 0.3f, 45}, OneShotData{true, 9, 0.2f, 45}};
    record.grades[1] = {OneShotData{true, 7, 0.4f, 45}, OneShotData{true, 6, 0.5f, 45}};
    record.status = {{18, 1.5f}, {20, -2}};
    EntryData arena;
    arena.id = 3;
    record.enrty = std::make_shared<EntryData>(arena);
    return record;
}

class ChallengeOverWindowTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Reachability::SetForTests(true);
        Config::oppRecordData = PlayedRecord();
        // curEntry and the record share one entry object, so dropping the record alone does not
        // free the arena.
        Config::curEntry = Config::oppRecordData->enrty;
        UserData& user = UserData::GetInstance();
        user.user_id = "u5";
        user.user_name = "Me";
        // The base link already has a query part, so the share adds its own fields with "&".
        user.challenge_deeplink = "https://links.example/deeplink.php?code=share";
    }
    // The set counts go into the config before Show, as the window takes its score from there. One
    // frame is run here, and the times in the tests count from then on.
    void Open(int mine, int theirs) {
        Config::Player1WonSet = mine;
        Config::Player2WonSet = theirs;
        UIManager::Instance()->Show(UIWindowName::ChallengeOver, false);
        Step();
        window = UIManager::Instance()->GetWindow(UIWindowName::ChallengeOver);
        ASSERT_NE(window, nullptr);
        root = window->GetGameObject();
    }
    bool Shown(const char* path) { return WindowParts{root}.Shown(path); }
    template <class T>
    T* At(const char* path) {
        return WindowParts{root}.At<T>(path);
    }
    bool Entered() const { return window->CurState() == UIWindowState::DidEnter; }
    // Gives the two-button dialog once its entry has finished, and null before that or when there
    // is none. Waiting on it makes sure the click that follows meets a ready dialog.
    static engine::GameObject* Dialog() {
        BaseWindow* w = UIManager::Instance()->GetWindow(UIWindowName::TipsDoubleButton);
        return w && w->CurState() == UIWindowState::DidEnter ? w->GetGameObject() : nullptr;
    }

    BaseWindow* window = nullptr;
    engine::GameObject* root = nullptr;
};

// ---- The entry and the outcome.

TEST_F(ChallengeOverWindowTest, TheEntryTakesItsTimeAndTheBackKeyWaitsForItsEnd) {
    // Switched off first, so the check after Open proves that opening the window switches it on.
    SDKManager::SetChallengeEnable(false);
    Open(2, 1);
    EXPECT_TRUE(SDKManager::CanEnterChallenge()) << "links are allowed again from the first frame";
    EXPECT_EQ(UiDriver::ReadText(root, "scoreBg/selfScore"), "2");
    EXPECT_EQ(UiDriver::ReadText(root, "scoreBg/oppScore"), "1");
    FrameDriver::RunFor(0.5f);
    PressBack();
    EXPECT_TRUE(Config::oppRecordData) << "the back key does nothing while entering";
    EXPECT_FALSE(Entered());
    FrameDriver::RunFor(0.4f);
    EXPECT_NEAR(At<engine::RectTransform>("selfBg")->AnchoredPosition().x, -248, 1e-3f);
    EXPECT_NEAR(At<engine::RectTransform>("oppBg")->AnchoredPosition().x, 248, 1e-3f);
    FrameDriver::RunFor(0.45f);  // 1.35 s: the score panel is up
    EXPECT_NEAR(At<engine::RectTransform>("scoreBg")->AnchoredPosition().y, -312, 1e-3f);
    EXPECT_FLOAT_EQ(At<engine::CanvasGroup>("scoreBg")->Alpha(), 1);
    EXPECT_FALSE(Entered());
    FrameDriver::RunFor(0.3f);  // 1.65 s
    EXPECT_TRUE(Entered());
    EXPECT_NEAR(At<engine::RectTransform>("back")->AnchoredPosition().y, 147, 1e-3f);

    // The same key that was ignored at 0.5 s now leaves: the record is reset and the lobby scene
    // loads, which may take several frames.
    PressBack();
    EXPECT_FALSE(Config::oppRecordData) << "back drops the record just played";
    // Stops as soon as the lobby's Menu exists with the loading window showing, so GoToView is
    // read at the start of the lobby rather than some time later.
    ASSERT_TRUE(FrameDriver::RunUntil(
        [] {
            engine::GameObject* c = ManagerScene::CurSceneController.Get();
            return c && c->GetComponent<Menu>() &&
                   UIManager::Instance()->IsWindowInShowing(UIWindowName::Loading);
        },
        120));
    engine::GameObject* lobby = ManagerScene::CurSceneController.Get();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(lobby->GetComponent<Menu>(), nullptr);
    EXPECT_EQ(lobby->GetComponent<Menu>()->GoToView, UIWindowName::Home);
    EXPECT_FALSE(UIManager::Instance()->IsWindowInShowing(UIWindowName::ChallengeOver));
}

TEST_F(ChallengeOverWindowTest, TheOutcomeMarksTheWinnerOrGrowsTheDrawAndOnlyALossHasNoBubble) {
    struct Case {
        int mine, theirs;
        bool selfWin, oppWin, draw, bubble;
    };
    // The side with more sets wins, and equal counts such as 1:1 give the draw mark. The bubble
    // comes with a win or a draw but not with 0:2.
    const std::vector<Case> cases = {
        {2, 1, true, false, false, true},
        {1, 1, false, false, true, true},
        {0, 2, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mine) + ":" + std::to_string(c.theirs));
        Open(c.mine, c.theirs);
        FrameDriver::RunFor(1.25f);  // the marks come 1.2 s into the entry
        EXPECT_EQ(Shown("selfWin"), c.selfWin);
        EXPECT_EQ(Shown("oppWin"), c.oppWin);
        EXPECT_EQ(Shown("draw"), c.draw);
        // By 1.55 s the draw mark has grown to full size. The bubble, due at 1.2 + 0.66 = 1.86 s,
        // is still hidden then, and at 2.25 s it is up.
        FrameDriver::RunFor(0.3f);
        if (c.draw) {
            EXPECT_NEAR(At<engine::RectTransform>("draw")->GetTransform().LocalScale().x, 1, 1e-3f);
        }
        EXPECT_FALSE(Shown("bubble")) << "0.66 s after the marks";
        FrameDriver::RunFor(0.7f);
        EXPECT_EQ(Shown("bubble"), c.bubble);
        if (c.bubble) {
            EXPECT_FLOAT_EQ(At<engine::CanvasGroup>("bubble")->Alpha(), 1);
            EXPECT_FLOAT_EQ(At<engine::RectTransform>("bubble")->GetTransform().LocalScale().x, 1) << "full size";
        }
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// ---- Sharing.

TEST_F(ChallengeOverWindowTest, EachShareUploadsTheOwnPlayAsANewChallengeAndAFailedOneOffersARetry) {
    // Both are used by the server's handler as well as by the test body, hence the atomics.
    // Successful uploads get ids 41 and then 42; a failing one uses up no id.
    std::atomic<int> next{41};
    std::atomic<bool> failing{false};
    server.SetHandler("upload/challenge/info", [&next, &failing](const FakeGameServer::Request&) {
        return failing ? Reply::Status(500) : Reply::Ok({{"challenge_id", std::to_string(next++)}});
    });
    // Init starts a fresh play of the player's own, then one shot of 10 goes into its first slot.
    // The record has an 8 there, so the 10 found in the upload can come only from the player.
    Config::GetInstance().Init();
    Config::SetCurrentGrade(OneShotData{true, 10, 0.05f, 90});
    Open(1, 1);
    FrameDriver::RunFor(1.7f);
    ASSERT_TRUE(Entered());
    // One share has to arrive before the next click, so the two uploads come in order and their
    // ids can be matched to the links.
    for (size_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(UiDriver::Click(root, "back/shareBtn"));
        ASSERT_TRUE(
            FrameDriver::PumpUntil([&] { return fakes->native.CallsTo(native::kShare).size() == n; }));
    }
    const auto shares = fakes->native.CallsTo(native::kShare);
    EXPECT_EQ(shares[0].args.at(0), "https://links.example/deeplink.php?code=share&race_id=41&user_id=u5");
    EXPECT_EQ(shares[1].args.at(0), "https://links.example/deeplink.php?code=share&race_id=42&user_id=u5");
    const auto uploads = server.RequestsTo("upload/challenge/info");
    ASSERT_EQ(uploads.size(), 2u);
    const nlohmann::json shared = uploads[0].json.at("data");
    EXPECT_EQ(shared.at("opp_info").at("user_name"), "Me") << "the player's own play";
    EXPECT_EQ(shared.at("grades").at(0).at(0).at("result"), 10);
    EXPECT_EQ(shared.at("status").at(1).at("distance"), 20) << "under the record's conditions";
    EXPECT_EQ(shared.at("enrty").at("id"), 3);
    EXPECT_TRUE(UIManager::Instance()->IsWindowInShowing(UIWindowName::ChallengeOver)) << "it stays";

    failing = true;
    ASSERT_TRUE(UiDriver::Click(root, "back/shareBtn"));
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Dialog() != nullptr; }));
    EXPECT_EQ(UiDriver::ReadText(Dialog(), "Bg/leftButton/leftButtonTxt"), "Cancel");
    EXPECT_EQ(UiDriver::ReadText(Dialog(), "Bg/rightButton/rightButtonTxt"), "Retry");
    ASSERT_TRUE(UiDriver::Click(Dialog(), "Bg/rightButton"));
    // Two successful uploads, the failed third and its retry make 4.
    ASSERT_TRUE(
        FrameDriver::PumpUntil([&] { return server.RequestsTo("upload/challenge/info").size() == 4; }));
    const auto again = server.RequestsTo("upload/challenge/info");
    EXPECT_EQ(again[3].json.at("data"), again[2].json.at("data")) << "the same record";
    // The server still fails, so the retry brings the dialog up again; Cancel must then leave both
    // counts, 4 uploads and 2 shares, as they are.
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Dialog() != nullptr; }));
    ASSERT_TRUE(UiDriver::Click(Dialog(), "Bg/leftButton"));
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(server.RequestsTo("upload/challenge/info").size(), 4u) << "Cancel sends nothing";
    EXPECT_EQ(fakes->native.CallsTo(native::kShare).size(), 2u);
    EXPECT_TRUE(UIManager::Instance()->IsWindowInShowing(UIWindowName::ChallengeOver));
}

// ---- The opponent's name and head.

class ChallengePlayerInfoTest : public DuelSceneTest {
protected:
    void TearDown() override {
        heard.reset();
        DuelSceneTest::TearDown();
    }
    // A widget with both parts, drawn at its first frame, for the opponent of `record`.
    ChallengePlayerInfoComponent* Make(const DataPvpData& record) {
        Config::oppRecordData = record;
        // A new recorder is made for each widget and before it, so the messages heard belong to
        // that widget alone.
        heard = std::make_unique<BusRecorder>(Names{Msg::Msg_RequesteFB, Msg::Msg_DownLoadHead});
        engine::GameObject* o = engine::GameObject::Create("oppInfo");
        engine::GameObject* name = engine::GameObject::Create("myName");
        name->AddComponent<engine::Text>();
        name->GetTransform().SetParent(&o->GetTransform());
        engine::GameObject* head = engine::GameObject::Create("head");
        head->AddComponent<engine::Image>();
        head->GetTransform().SetParent(&o->GetTransform());
        auto* widget = o->AddComponent<ChallengePlayerInfoComponent>();
        Step();
        return widget;
    }
    static std::string Name(ChallengePlayerInfoComponent* w) { return w->myName->GetText(); }
    static std::string Head(ChallengePlayerInfoComponent* w) { return w->head->Sprite(); }

    std::unique_ptr<BusRecorder> heard;
};

TEST_F(ChallengePlayerInfoTest, TheHeadAndNameComeFromTheRecordTheCacheOrAFetch) {
    UserData& user = UserData::GetInstance();
    user.heads["777"] = std::make_shared<const std::string>("png");
    user.fbNames["555"] = "Social Robin";
    struct Case {
        int head;
        std::string socialId;
        bool socialLogin;
        const char* sprite;  // "" for unchanged
        const char* name;
        Names sent;
    };
    // A head above 0 picks the sprite of that number. With head 0 the social id decides: a cached
    // picture is used, an uncached one is asked for and leaves the sprite unchanged, and an empty
    // or unusable id falls back to head_1. The name fetch is separate: it needs a social login and
    // an id with no cached name, so "123" asks for it even with head 3, while "555" does not.
    const std::vector<Case> cases = {
        {3, "123", true, "head/head_3", "Robin", {"Msg_RequesteFB:123"}},
        {0, "", true, "head/head_1", "Robin", {}},
        {0, "fb-77", true, "head/head_1", "Robin", {}},  // not a social id: no fetch, no address
        {0, "777", false, "downloaded_head/777", "Robin", {}},
        {0, "555", true, "", "Social Robin", {"Msg_DownLoadHead"}},
        {0, "123", false, "", "Robin", {"Msg_DownLoadHead"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.head) + " " + c.socialId);
        fakes->social.heldUserId = c.socialLogin ? "me-1" : "";
        ChallengePlayerInfoComponent* w = Make(PlayedRecord(c.head, c.socialId));
        EXPECT_EQ(Head(w), c.sprite);
        EXPECT_EQ(Name(w), c.name);
        EXPECT_EQ(heard->Names().size(), c.sent.size());
        // Compares beginnings only, so an expected entry may name just the message or add its id,
        // as "Msg_RequesteFB:123" does.
        for (size_t i = 0; i < c.sent.size() && i < heard->Messages().size(); ++i)
            EXPECT_EQ(heard->Entries()[i].substr(0, c.sent[i].size()), c.sent[i]);
    }
    // heard is still the last case's recorder, so its final message is the picture request for
    // "123".
    const auto* unit = heard->Messages().back().As<std::shared_ptr<const TextureDownloadUnit>>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ((*unit)->id(), "123");
    EXPECT_EQ((*unit)->path(), "https://graph.social.example/123/picture?type=large");
}

TEST_F(ChallengePlayerInfoTest, ADownloadedPictureOrFetchedNameOfThatIdOnlyIsShownAndKept) {
    fakes->social.heldUserId = "me-1";
    ChallengePlayerInfoComponent* w = Make(PlayedRecord(0, "123"));
    ASSERT_EQ(heard->Names(), (Names{Msg::Msg_RequesteFB, Msg::Msg_DownLoadHead}));
    UserData& user = UserData::GetInstance();
    // The messages carry just an id while the data sits in UserData, so the caches are filled
    // first. With data present for 999, the unchanged widget shows that the id itself was
    // compared.
    user.heads["999"] = std::make_shared<const std::string>("png");
    user.fbNames["999"] = "Someone";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HeadDownloaded, std::string("999"));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_FBRequested, std::string("999"));
    EXPECT_EQ(Head(w), "");
    EXPECT_EQ(Name(w), "Robin");
    user.heads["123"] = std::make_shared<const std::string>("png");
    user.fbNames["123"] = "Social Robin";
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HeadDownloaded, std::string("123"));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_FBRequested, std::string("123"));
    EXPECT_EQ(Head(w), "downloaded_head/123");
    EXPECT_EQ(Name(w), "Social Robin");
    EXPECT_EQ(Config::oppRecordData->opp_info.user_name, "Social Robin") << "later displays show it too";
}

}  // namespace
