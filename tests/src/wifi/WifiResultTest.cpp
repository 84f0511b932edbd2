/*
 * Checks what follows a Wi-Fi duel: the player widget's head and name, the result window, and the
 * wait for the host's settled result. The widget tests build a small object by hand and feed it
 * records and bus messages. The result window reads static match data, so its tests first fill
 * Config through Played and the player records through SetUp, and only then open the window. The
 * waiting tests extend that fixture with a local host that always answers "unfinished", while
 * settled or failed answers are handed straight to the component.
 */
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/net/HttpListener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/replies/NetResponse.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/home/lobby/Menu.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetMsgHelper.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "src/wifi/host/HostReplies.h"
#include "src/wifi/lobby/HomeSearchWindow.h"
#include "src/wifi/match/WifiFinalResult.h"
#include "src/wifi/match/WifiOverWindow.h"
#include "tests/src/duel/DuelSceneFixture.h"

using namespace game;
using namespace duel_test;
using testing_support::BusRecorder;
using testing_support::FrameDriver;

namespace {

using Names = std::vector<std::string>;

// The name "Player2" is the fallback that shows when `userName` is empty or "null". Callers can
// therefore tell from the text which of the two names was used.
SinglePlayerData Record(const std::string& facebookId, int head, const std::string& userName = "Robin") {
    SinglePlayerData record;
    record.user_id = "u-7";
    record.user_name = userName;
    record.name = "Player2";
    record.facebook_id = facebookId;
    record.head = head;
    return record;
}

class WifiPlayerInfoTest : public DuelSceneTest {
protected:
    // A widget with a name and a head, showing `record`, after its first frame.
    WifiPlayerInfoComponent* Widget(const SinglePlayerData& record) {
        engine::GameObject* root = engine::GameObject::Create("player");
        engine::GameObject::Create("myName", root)->AddComponent<engine::Text>();
        engine::GameObject::Create("head", root)->AddComponent<engine::Image>();
        auto* widget = root->AddComponent<WifiPlayerInfoComponent>();
        widget->SetPlayerData(record);
        Step();
        return widget;
    }
    static std::string Sprite(WifiPlayerInfoComponent* w) { return w->head->Sprite(); }
    static std::string Name(WifiPlayerInfoComponent* w) { return w->myName->GetText(); }
};

TEST_F(WifiPlayerInfoTest, TheRecordAndWhatThisPhoneKnowsChooseTheHeadAndTheName) {
    UserData& user = UserData::GetInstance();
    user.user_id = "me";
    // Three ids stand for three states of knowledge: 555 has a cached picture, 777 a cached social
    // name, and 123, used below, has neither.
    user.heads["555"] = std::make_shared<const std::string>("png");
    user.fbNames["777"] = "Robin Social";
    SinglePlayerData ownWechat = Record("wx-1", 0);
    ownWechat.user_id = "me";
    ownWechat.head_url = "http://127.0.0.1/own.png";
    // The two records differ only in the user id, so the pair shows that the picture address is
    // followed for this phone's own record and ignored for another's.
    SinglePlayerData otherWechat = ownWechat;
    otherWechat.user_id = "someone-else";
    struct Case {
        const char* name;
        bool login, social;
        SinglePlayerData record;
        const char* sprite;  // nullptr: left as it was
        const char* shownName;
        size_t askedSocial, downloads;
    };
    // Head 0 means no chosen head: it shows head_1 offline or without a social id, and otherwise
    // asks for a picture. Head 3 is used as it stands, so "777" asks for nothing. For "123", login
    // alone costs one request, the picture, and a held social account adds a second for the name.
    const Case cases[] = {
        {"offline, head 0", false, false, Record("123", 0), "head/head_1", "Robin", 0, 0},
        {"offline, head 6", false, false, Record("123", 6), "head/head_6", "Robin", 0, 0},
        {"no social id", true, true, Record("null", 0), "head/head_1", "Robin", 0, 0},
        {"no social id, name null", true, false, Record("null", 0, "null"), "head/head_1", "Player2", 0, 0},
        {"no social id, no name", true, false, Record("", 0, ""), "head/head_1", "Player2", 0, 0},
        {"stored head", true, true, Record("777", 3), "head/head_3", "Robin Social", 0, 0},
        {"cached picture", true, false, Record("555", 0), "downloaded_head/555", "Robin", 0, 0},
        {"picture to fetch", true, false, Record("123", 0), nullptr, "Robin", 1, 0},
        {"picture and name to fetch", true, true, Record("123", 0), nullptr, "Robin", 2, 0},
        {"own record's address", true, true, ownWechat, nullptr, "Robin", 0, 1},
        {"another phone's address", true, true, otherWechat, nullptr, "Robin", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpNetWork::isLogin = c.login;
        // Login and social account are both set for every case, so nothing carries over from the
        // one before. They also have to be in place before the widget is built, since it decides
        // in its first frame.
        fakes->social.heldUserId = c.social ? "fb-me" : "";
        BusRecorder asks({Msg::Msg_RequesteFB, Msg::Msg_DownLoadHead});
        WifiPlayerInfoComponent* w = Widget(c.record);
        // While a picture is still to be fetched there is no sprite name to compare, so only the
        // requests are checked.
        if (c.sprite) {
            EXPECT_EQ(Sprite(w), c.sprite);
        }
        EXPECT_EQ(Name(w), c.shownName);
        EXPECT_EQ(asks.Count(Msg::Msg_RequesteFB), c.askedSocial);
        EXPECT_EQ(asks.Count(Msg::Msg_DownLoadHead), c.downloads);
        EXPECT_EQ(asks.Values<std::shared_ptr<const TextureDownloadUnit>>(Msg::Msg_DownLoadHead).size(), c.downloads)
            << "the background service takes only a shared unit";
        // Destroyed within the case, so this widget cannot react to messages meant for the next
        // one.
        engine::Destroy(w->GetGameObject());
        Step();
    }
}

// The listener counts are taken before the widget exists. After its destruction they must be the
// same again, which shows that it removed its own listeners without touching others.
TEST_F(WifiPlayerInfoTest, OnlyAnswersForItsOwnIdChangeItAndEveryShowingFillsItAgain) {
    HttpNetWork::isLogin = true;
    fakes->social.heldUserId = "fb-me";
    const size_t heads = UnsafeMsgCenter::Instance().ListenerCount(Msg::Msg_HeadDownloaded);
    const size_t names = UnsafeMsgCenter::Instance().ListenerCount(Msg::Msg_FBRequested);
    WifiPlayerInfoComponent* w = Widget(Record("123", 0));
    UserData& user = UserData::GetInstance();
    // Data for both ids is stored before any message goes out. A widget that ignored the id in the
    // message would then have something to show for 999, and the checks below would notice.
    user.heads["123"] = user.heads["999"] = std::make_shared<const std::string>("png");
    user.fbNames["123"] = "Robin Social";
    user.fbNames["999"] = "Somebody";
    const std::string before = Sprite(w);
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HeadDownloaded, std::string("999"));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_FBRequested, std::string("999"));
    EXPECT_EQ(Sprite(w), before);
    EXPECT_EQ(Name(w), "Robin");
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_HeadDownloaded, std::string("123"));
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_FBRequested, std::string("123"));
    EXPECT_EQ(Sprite(w), "downloaded_head/123");
    EXPECT_EQ(Name(w), "Robin Social");

    // Overwrites the text by hand, so the right name can only return if being shown again fills
    // the widget once more.
    w->myName->SetText("stale");
    w->GetGameObject()->SetActive(false);
    w->GetGameObject()->SetActive(true);
    EXPECT_EQ(Name(w), "Robin Social") << "filled again when shown again";

    engine::Destroy(w->GetGameObject());
    Step();
    EXPECT_EQ(UnsafeMsgCenter::Instance().ListenerCount(Msg::Msg_HeadDownloaded), heads);
    EXPECT_EQ(UnsafeMsgCenter::Instance().ListenerCount(Msg::Msg_FBRequested), names);
}

// ---- The result window.

class WifiOverTest : public DuelSceneTest {
protected:
    // Both records have "null" as social id, so the window's heads and names need no download. The
    // bet of 1000 is the amount the coin texts later show.
    void SetUp() override {
        DuelSceneTest::SetUp();
        GameShare::CurMode = 4;
        RealPVPGameData::my_index = 1;
        RealPVPGameData::other_index = 2;
        RealPVPGameData::selfData = Record("null", 2, "Me");
        RealPVPGameData::selfData.bet = 1000;
        RealPVPGameData::oppData = Record("null", 5, "Them");
        Config::GetInstance().Init();
    }
    // Each side's rings of the sets played: -1 a void shot, -2 no shot; the shoot-off's distance when any.
    static void Played(const std::vector<std::pair<int, int>>& sets, std::optional<float> selfOff = {},
                       std::optional<float> oppOff = {}) {
        // A void shot and a missing shot are kept apart here, one as an invalid record and the
        // other as an empty optional. Both end up as "0" in the score texts.
        auto shot = [](int ring) -> std::optional<OneShotData> {
            if (ring == -2) return std::nullopt;
            if (ring == -1) return OneShotData{false, -1, -1, -1};
            return OneShotData{true, ring, 0.3f, 10};
        };
        for (size_t s = 0; s < sets.size(); ++s) {
            // Both shots of a set get the same ring, so a set's score is twice the number given:
            // {9, 8} reads 18 against 16.
            Config::Player1Grades[s][0] = Config::Player1Grades[s][1] = shot(sets[s].first);
            Config::Player2Grades[s][0] = Config::Player2Grades[s][1] = shot(sets[s].second);
        }
        // A shoot-off adds one round however many shots it has: three sets with a shoot-off give
        // 4, two sets without one give 2.
        Config::totalRounds = static_cast<int>(sets.size()) + (selfOff || oppOff ? 1 : 0);
        // The shoot-off is always stored at index 3, after the three possible sets. A negative
        // distance marks a void shot, so -1.0f is stored as invalid.
        if (selfOff) Config::Player1Grades[3][0] = OneShotData{*selfOff >= 0, 10, *selfOff, 0};
        if (oppOff) Config::Player2Grades[3][0] = OneShotData{*oppOff >= 0, 10, *oppOff, 0};
        // Comes last because the totals are worked out from the grades and rounds written above.
        Config::CalcBigScore();
    }
    // Waits for the window to have entered completely, since its reveal and its input depend on
    // that state. The final cast gives null if it never appeared, which the callers check.
    WifiOverWindow* Open() {
        UIManager::Instance()->Show(UIWindowName::WifiOver, false);
        EXPECT_TRUE(FrameDriver::RunUntil([] {
            auto* w = dynamic_cast<WifiOverWindow*>(UIManager::Instance()->GetWindow(UIWindowName::WifiOver));
            return w && w->CurState() == UIWindowState::DidEnter;
        }));
        return dynamic_cast<WifiOverWindow*>(UIManager::Instance()->GetWindow(UIWindowName::WifiOver));
    }
    static engine::GameObject* Find(WifiOverWindow* w, const std::string& path) {
        return w->GetGameObject()->FindChild(path);
    }
    static std::string TextOf(WifiOverWindow* w, const std::string& path) {
        return Find(w, path)->GetComponent<engine::Text>()->GetText();
    }
    // Reads the object's own flag and not its parents', so a row can count as shown even inside a
    // hidden group.
    static bool Shown(WifiOverWindow* w, const std::string& path) { return Find(w, path)->ActiveSelf(); }
};

// Scores are texts and cups are comparisons, and the two can seem to disagree. In the first case
// the second set reads 0 against 0, yet the cup goes to the opponent, who did shoot, because the
// stored totals tell a missing shot from a zero.
TEST_F(WifiOverTest, TheRowsFollowTheSetsPlayedAndTheCupsCompareTheStoredTotals) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> sets;
        std::optional<float> selfOff, oppOff;
        bool set3, set4;
        Names selfScores, oppScores;
        std::vector<bool> selfCups, oppCups;
    };
    // In the shoot-off case the first set is level at 18 and gives both sides a cup. The distance
    // 0.01234 is shown times a hundred as "1.23 cm", and a void shot as "-- cm". The fourth row
    // has scores but no cup, so the cup lists hold three entries.
    const Case cases[] = {
        {"over after set 2", {{9, 8}, {-2, 0}}, {}, {}, false, false, {"18", "0"}, {"16", "0"}, {true, false},
         {false, true}},
        {"over after set 3", {{9, 8}, {8, 9}, {-1, 7}}, {}, {}, true, false, {"18", "16", "0"},
         {"16", "18", "14"}, {true, false, false}, {false, true, true}},
        {"shoot-off", {{9, 9}, {8, 9}, {9, 8}}, 0.01234f, -1.0f, true, true, {"18", "16", "18", "1.23 cm"},
         {"18", "18", "16", "-- cm"}, {true, false, true}, {true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Played writes only the sets it is given, so Config is initialised before each case.
        Config::GetInstance().Init();
        Played(c.sets, c.selfOff, c.oppOff);
        // The first sound plays while the window opens, so the recorder has to exist before Open.
        BusRecorder sound({Msg::PLAY_EFFECT});
        WifiOverWindow* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Shown(w, "set3"), c.set3);
        EXPECT_EQ(Shown(w, "set4"), c.set4);
        // The texts are already filled while their rows are still hidden, so they can be read
        // before the reveal reaches them.
        for (size_t i = 0; i < c.selfScores.size(); ++i) {
            EXPECT_EQ(TextOf(w, "selfScore/" + std::to_string(i)), c.selfScores[i]);
            EXPECT_EQ(TextOf(w, "oppScore/" + std::to_string(i)), c.oppScores[i]);
        }
        // The reveal: one set each 0.8 s with "get_cup".
        EXPECT_EQ(sound.Count(Msg::PLAY_EFFECT), 1u);
        EXPECT_TRUE(Shown(w, "selfScore/0"));
        EXPECT_FALSE(Shown(w, "selfScore/1"));
        // Set 1 is shown at the start and set 2 after 0.8 s, so 0.85 s lies just past the second
        // sound and well before the third at 1.6 s.
        FrameDriver::RunFor(0.85f);
        EXPECT_EQ(sound.Count(Msg::PLAY_EFFECT), 2u);
        FrameDriver::RunFor(2.5f);
        // After about 3.35 s the reveal is over. The number of sounds equals the number of cups, 2
        // or 3, so the shoot-off row adds none.
        EXPECT_EQ(sound.Count(Msg::PLAY_EFFECT), c.selfCups.size());
        for (size_t i = 0; i < c.selfCups.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Shown(w, "selfCups/" + std::to_string(i)), c.selfCups[i]);
            EXPECT_EQ(Shown(w, "selfNoCups/" + std::to_string(i)), !c.selfCups[i]);
            EXPECT_EQ(Shown(w, "oppCups/" + std::to_string(i)), c.oppCups[i]);
        }
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// Coins need three things at once: a login, a result confirmed by the host and a winner. The
// winner mark needs only the last, so an unconfirmed win still shows it.
TEST_F(WifiOverTest, CoinsAndTheWinnerMarkShowOnlyASettledDecidedMatch) {
    struct Case {
        const char* name;
        bool login, confirmed;
        std::vector<std::pair<int, int>> sets;
        std::optional<float> selfOff, oppOff;
        bool coins, selfWin, oppWin;
        const char* selfCoin;
        float selfOffAlpha, oppOffAlpha;
    };
    // The bet of 1000 appears with its sign and a thousands separator. In the level case, with
    // equal distances of 0.2, this phone's shoot-off text is dimmed to 0.3 and the opponent's
    // stays at 1.
    const Case cases[] = {
        {"won, settled", true, true, {{9, 8}, {9, 8}}, {}, {}, true, true, false, "+1,000", 1, 1},
        {"lost, settled", true, true, {{7, 8}, {7, 8}}, {}, {}, true, false, true, "-1,000", 1, 1},
        {"won, not logged in", false, true, {{9, 8}, {9, 8}}, {}, {}, false, true, false, "", 1, 1},
        {"won, unconfirmed", true, false, {{9, 8}, {9, 8}}, {}, {}, false, true, false, "", 1, 1},
        {"level", true, true, {{9, 8}, {8, 9}, {9, 9}}, 0.2f, 0.2f, false, false, false, "", 0.3f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::GetInstance().Init();
        HttpNetWork::isLogin = c.login;
        Played(c.sets, c.selfOff, c.oppOff);
        // Forces equal set counts after Played has worked out its own, so the case is level
        // whatever the shoot-off gave.
        if (std::string(c.name) == "level") Config::Player1WonSet = Config::Player2WonSet = 3;
        // Set after Init and before Open, since the window reads it when deciding whether to show
        // coins.
        Config::hasGetWifiResult = c.confirmed;
        WifiOverWindow* w = Open();
        ASSERT_NE(w, nullptr);
        // Four seconds is longer than the whole reveal, so coins and marks have reached their
        // final state.
        FrameDriver::RunFor(4);
        EXPECT_EQ(Shown(w, "selfCoin"), c.coins);
        EXPECT_EQ(Shown(w, "oppCoin"), c.coins);
        if (c.coins) {
            EXPECT_EQ(TextOf(w, "selfCoin"), c.selfCoin);
        }
        EXPECT_EQ(Shown(w, "selfWin"), c.selfWin);
        EXPECT_EQ(Shown(w, "oppWin"), c.oppWin);
        // Only the level case has a shoot-off. The other cases list an alpha of 1 merely to fill
        // the column.
        if (c.selfOff) {
            EXPECT_FLOAT_EQ(Find(w, "selfScore/3")->GetComponent<engine::Text>()->GetColor().a, c.selfOffAlpha);
            EXPECT_FLOAT_EQ(Find(w, "oppScore/3")->GetComponent<engine::Text>()->GetColor().a, c.oppOffAlpha);
        }
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// Creator and guest press the same button and reach the same lobby, but only player 1 sets the
// flag that makes the lobby create a room at once. Otherwise both phones would open a room and
// wait for each other.
TEST_F(WifiOverTest, LeavingClearsTheRoomAndLeadsHomeOrToTheLobbyOnlyTheCreatorRecreating) {
    struct Case {
        const char* name;
        const char* button;
        int mine;
        UIWindowName view;
        bool recreate;
    };
    const Case cases[] = {{"back", "backBtn", 1, UIWindowName::Home, false},
                          {"again, creator", "againBtn", 1, UIWindowName::HomeSearch, true},
                          {"again, guest", "againBtn", 2, UIWindowName::HomeSearch, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealPVPGameData::my_index = c.mine;
        // Leaving empties these two, so they are refilled for each case. Without that, the later
        // checks would pass even if nothing was cleared.
        RealPVPGameData::oppData = Record("null", 5);
        Config::battleData = PlayerData{};
        HomeSearchWindow::AutoCreateRoom = false;
        Played({{9, 8}, {9, 8}});
        WifiOverWindow* w = Open();
        ASSERT_NE(w, nullptr);
        if (std::string(c.button) == "backBtn") {
            w->OnClickBack();
        } else {
            w->OnClickAgain();
        }
        // The room is cleared at the click, before the window has faded, so these checks need no
        // step in between.
        EXPECT_FALSE(RealPVPGameData::oppData);
        EXPECT_FALSE(Config::battleData);
        EXPECT_EQ(HomeSearchWindow::AutoCreateRoom, c.recreate);
        // The fade lasts 0.3 s. The first check falls at 0.2 s, still visible, and the second at
        // 0.35 s, just past the end.
        FrameDriver::RunFor(0.2f);
        EXPECT_GT(w->GetCanvasGroup()->Alpha(), 0.0f) << "fading out";
        FrameDriver::RunFor(0.15f);
        EXPECT_FLOAT_EQ(w->GetCanvasGroup()->Alpha(), 0.0f) << "gone in 0.3 s";
        // The home scene is loaded after the fade, so its controller is awaited before the view it
        // was told to open can be read.
        ASSERT_TRUE(FrameDriver::RunUntil([] { return ManagerScene::CurSceneController.Get() != nullptr; }));
        Menu* lobby = ManagerScene::CurSceneController->GetComponent<Menu>();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->GoToView, c.view);
        // Closes the menu scene that this case opened, so that the next one again starts without
        // it.
        Send(Msg::CLOSE_MENU);
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

// The same key is pressed twice and only the window's readiness differs. The opponent's record
// serves as the sign, since leaving clears it.
TEST_F(WifiOverTest, TheBackKeyLeavesOnlyWhileTheWindowTakesInput) {
    Played({{9, 8}, {9, 8}});
    WifiOverWindow* w = Open();
    ASSERT_NE(w, nullptr);
    w->SetInteractable(false);  // as while it is paused or leaving
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(2);
    // The key is released and a frame passes, so the next KeyDown counts as a new press and not as
    // one still held.
    engine::Input::KeyUp(engine::KeyCode::Escape);
    Step();
    EXPECT_TRUE(RealPVPGameData::oppData) << "nothing left";
    w->SetInteractable(true);
    engine::Input::KeyDown(engine::KeyCode::Escape);
    Step(2);
    EXPECT_FALSE(RealPVPGameData::oppData) << "back: the way home";
}

// ---- The wait for the host's settled result.

class WifiFinalResultTest : public WifiOverTest {
protected:
    // The key is loaded first because the handler's EncodeBody needs it. Port 0 lets the system
    // choose a free port, which can be read back only after Start.
    void SetUp() override {
        WifiOverTest::SetUp();
        ASSERT_TRUE(NetMsgHelper::LoadKey());
        host.RoutePrefix("POST", "/", [this](const engine::HttpRequest&) {
            ++asked;
            engine::HttpReply answer;
            answer.contentType = "application/json; charset=utf-8";
            answer.body = NetMsgHelper::EncodeBody(Finished(false, 0).Data, true);
            return answer;
        });
        ASSERT_TRUE(host.Start("127.0.0.1", 0));
        HttpNetWork::localIP = "http://127.0.0.1:" + std::to_string(host.Port());
        HttpNetWork::isLogin = true;
        // The starting balance of 5000 is the base for the settlement: with a bet of 1000, only
        // 6000 or 4000 can follow from this match.
        UserData::GetInstance().SetCoin(5000, true);
        waiter = engine::GameObject::Create("WifiGame")->AddComponent<WifiFinalResult>();
    }
    // The host is stopped before the base fixture goes, because its handler uses this object's
    // members.
    void TearDown() override {
        host.Stop();
        WifiOverTest::TearDown();
    }
    // Builds the reply as the component receives it, with the data as JSON text. The handler above
    // reuses that text and encodes it for the wire.
    static NetResponse Finished(bool finished, int64_t coin) {
        GameOverDataWrapper reply;
        GameOverData data;
        data.isFinished = finished;
        data.player.total_coin = coin;
        reply.data = data;
        return NetResponse(false, "", reply.ToJson().dump(), false);
    }
    // Looks only for the window's existence, not its state, so it is true as soon as opening has
    // begun.
    static bool ResultShown() {
        BaseWindow* w = UIManager::Instance()->GetWindow(UIWindowName::WifiOver);
        return w != nullptr;
    }

    engine::HttpListener host;
    // Atomic because the host's handler counts requests while the test reads the number.
    std::atomic<int> asked{0};
    WifiFinalResult* waiter = nullptr;
};

// Each case feeds a list of answers to a fresh component and looks at four results: the window,
// the closing of the duel, the confirmation and the balance. An answer that ends the wait does so
// once, so the closing message is counted and not just noticed.
TEST_F(WifiFinalResultTest, TheAnswersDecideTheBalanceTheConfirmationAndWhenTheResultOpens) {
    const NetResponse failed(true, "Connection error", "", true);
    struct Case {
        const char* name;
        bool login;
        std::vector<NetResponse> answers;
        bool opens, confirmed;
        int64_t coin;
    };
    // From 5000 with a bet of 1000, 6000 and 4000 are accepted as the new balance. 999999 is
    // neither, so the coins stay at 5000 although the match still counts as confirmed. Failures
    // add up even with unfinished answers between them: two keep waiting, and the third opens the
    // result unconfirmed. Without a login it opens at once and asks nothing.
    const Case cases[] = {
        {"not logged in", false, {}, true, false, 5000},
        {"won the bet", true, {Finished(true, 6000)}, true, true, 6000},
        {"lost the bet", true, {Finished(true, 4000)}, true, true, 4000},
        {"a balance no settlement gives", true, {Finished(true, 999999)}, true, true, 5000},
        {"unfinished", true, {Finished(false, 0), Finished(false, 0)}, false, false, 5000},
        {"two failures", true, {failed, Finished(false, 0), failed}, false, false, 5000},
        {"the third failure", true, {failed, Finished(false, 0), failed, Finished(false, 0), failed}, true, false,
         5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpNetWork::isLogin = c.login;
        UserData::GetInstance().SetCoin(5000, true);
        Config::hasGetWifiResult = false;
        RealPVPGameData::selfData.bet = 1000;
        // A component of its own for each case, so the failure count starts at zero.
        auto* wait = engine::GameObject::Create("WifiGame")->AddComponent<WifiFinalResult>();
        BusRecorder closing({Msg::CLOSE_ONEVSONE});
        wait->RequestResult();
        EXPECT_TRUE(wait->Started());
        // Calls the reply handler directly, so the order of answers is fixed. The local host may
        // answer a real request as well, but it only ever says "unfinished", which changes neither
        // the failure count nor the balance.
        for (const NetResponse& answer : c.answers) wait->OnRequestRes(answer);
        Step(2);
        EXPECT_EQ(ResultShown(), c.opens);
        EXPECT_EQ(closing.Count(Msg::CLOSE_ONEVSONE), c.opens ? 1u : 0u);
        EXPECT_EQ(Config::hasGetWifiResult, c.confirmed);
        EXPECT_EQ(UserData::GetInstance().GetCoin(), c.coin);
        UIManager::Instance()->CloseAllWindow(false, true);
        engine::Destroy(wait->GetGameObject());
        Step(2);
    }
}

// Here the requests really travel to the local host, so the counter shows both the pause between
// them and that a second call does not start a second wait.
TEST_F(WifiFinalResultTest, AnUnfinishedAnswerAsksAgainEverySecondAndTheOutcomePicksTheSound) {
    waiter->RequestResult();
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return asked.load() == 1; }));
    // Called again while the first wait is running. If this started another one, the counter would
    // pass 1 before the second is over.
    waiter->RequestResult();
    // Stops short of the one-second pause and lets the network settle, so a request sent too early
    // would already be counted.
    FrameDriver::RunFor(0.9f);
    ASSERT_TRUE(FrameDriver::SettleNetwork());
    EXPECT_EQ(asked.load(), 1) << "one wait; the next request a second after the answer";
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return asked.load() == 2; }));
    // An unfinished answer is no failure, so asking again can go on without using up the three
    // failures allowed.
    EXPECT_EQ(waiter->resultFailNum, 0);

    // Lost is 1 set against 2. The other pass is 2 against 2, so the winning sound is also played
    // when the counts are equal, and only fewer sets than the opponent gives the losing one.
    for (bool lost : {true, false}) {
        Config::Player1WonSet = lost ? 1 : 2;
        Config::Player2WonSet = 2;
        BusRecorder sound({Msg::PLAY_EFFECT});
        WifiFinalResult::OnSHowFinalRes();
        EXPECT_EQ(sound.Entries(), (Names{lost ? "PLAY_EFFECT:fail" : "PLAY_EFFECT:win"}));
        UIManager::Instance()->CloseAllWindow(false, true);
        Step(2);
    }
}

}  // namespace
