/*
 * Opens the profile window on the player's own record or on another player's ranking row and
 * checks the names, pictures, flags and controls it shows. Most tests walk a table of cases,
 * reopening the window for each and reading the result from its scene objects, while recorders on
 * the message bus catch the requests it sends. Notices sent over the same bus then play the part
 * of finished downloads or changed settings. The reset tests follow the paid flow through its
 * dialogs against a fake server, including a lost reply, a retry, a cancel and too little cash.
 * User data, the data cache and several static members are shared between cases, so each case sets
 * what it depends on before opening the window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Toggle.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/verararo/GameShare.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FakeGameServer;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = FakeGameServer::Reply;

// The bow and sight ids match levels added in SetUp. The expected icon numbers are the ids without
// their last two digits, so 10205 goes with icon/102 and 30301 with icon/303.
CareerData Career() {
    CareerData c;
    c.record = "12-3";
    c.rate = "80%";
    c.ten_point = 12;
    c.best_shoot_off = "10-9";
    c.two_round_won = 3;
    c.cost_cash = 80;
    c.weekly_win = 1234567;
    c.guest_id = "G77";
    c.bow = 10205;
    c.arrow = 99999;  // in no table
    c.sight = 30301;
    return c;
}

// The account name, user id and display name all differ, so a test can tell which of them the
// window used as text and which as a key.
RankCellData Other() {
    RankCellData row;
    row.name = "acct_u7";
    row.user_id = "u7";
    row.user_name = "Ann";
    row.country = "JP";
    row.frame_id = 7;
    return row;
}

class ProfileWindowTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        GameData& data = GameData::GetInstance();
        data.BowLevelDic[10205].id = 10205;
        data.SightLevelDic[30301].id = 30301;
        // Only these three flags are registered for the tests, so a code such as "../x" has no
        // sprite and must end at game_flag/AC.
        for (const char* sprite : {"game_flag/AC", "game_flag/JP", "game_flag/FR"})
            engine::SpriteTable::Register(sprite, {120, 80});
    }

    // The balance check after a lost reply finds the balances as they are: the request did not land.
    void UnchangedBalances() {
        // The balances are read now, not when the request arrives. Call this once they have their
        // final values, because a later SetCash does not change the reply.
        const UserData& user = UserData::GetInstance();
        server.SetReply("reward/freeCoin/info",
                        Reply::Ok({{"current_coin", user.GetCoin()}, {"current_cash", user.GetCash()}}));
    }

    ProfileWindow* OpenSelf(const CareerData& career, bool showChallenge = true) {
        // The window reads its own record from the cache, so the cache must be filled before it
        // opens. Another player's record travels in CData instead.
        DataCache::Instance().careerData = career;
        return Show([showChallenge](ProfileWindow& p) {
            p.IsSelf = true;
            p.ShowChallenge = showChallenge;
        });
    }
    ProfileWindow* OpenOther(const RankCellData& row, const CareerData& career = Career()) {
        return Show([row, career](ProfileWindow& p) {
            p.IsSelf = false;
            p.CData = career;
            p.RData = row;
        });
    }
    ProfileWindow* Show(std::function<void(ProfileWindow&)> setup) {
        // Closing everything first and letting two frames pass makes each call a new entrance, so
        // the window fills itself again from the current data.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ui().Show(UIWindowName::Profile, true, [setup](BaseWindow* window) {
            if (auto* p = dynamic_cast<ProfileWindow*>(window)) setup(*p);
        });
        // A window that does not finish entering in time yields null, which callers turn into a
        // failed assertion before they touch the card.
        if (!FrameDriver::RunUntil([] { return Entered(UIWindowName::Profile); })) return nullptr;
        return dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
    }
    // The root is looked up on each call, so no test holds on to an object from an earlier
    // showing.
    engine::GameObject* Card() { return Root(UIWindowName::Profile); }
    std::string Text(const char* part) { return UiDriver::ReadText(Card(), part); }
    // The id is sent as a std::string. The tests read the card right after this call without a
    // frame between, so listeners have to act at once.
    static void Send(const char* message, const std::string& id) {
        UnsafeMsgCenter::Instance().RunListener(message, id);
    }
    // The bytes are no real picture. The tests look only at the sprite name, which ends in the key
    // given here.
    static void CacheHead(const std::string& key) {
        UserData::GetInstance().heads[key] = std::make_shared<const std::string>("png");
    }
};

TEST_F(ProfileWindowTest, SelfAndOtherShowTheirOwnControlsAndFrames) {
    struct Case {
        bool self;
        bool showChallenge;
        bool empty;
    };
    UserData::GetInstance().selectHeadFrame = 3;
    // The third row opens another player's card, where OpenOther does not pass showChallenge on.
    // The challenge button must stay hidden there regardless.
    for (const Case& c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(testing::Message() << (c.self ? "self" : "other") << " challenge " << c.showChallenge
                                        << " empty " << c.empty);
        CareerData career = Career();
        career.empty = c.empty;
        ProfileWindow* p = c.self ? OpenSelf(career, c.showChallenge) : OpenOther(Other(), career);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(ActiveAt(Card(), "Bg/editPen"), c.self);
        EXPECT_EQ(ActiveAt(Card(), "Bg/resetBtn"), c.self);
        EXPECT_EQ(ActiveAt(Card(), "Bg/challengeBtn"), c.self && c.showChallenge);
        // An empty record leaves nothing to reset, so the button stays visible but cannot be
        // pressed.
        if (c.self) {
            EXPECT_EQ(Card()->FindChild("Bg/resetBtn")->GetComponent<engine::Button>()->Interactable(),
                      !c.empty);
        }
        const std::string frame = c.self ? "head/head_frame_3" : "head/head_frame_7";
        EXPECT_EQ(SpriteAt(Card(), "Bg/headFrame"), frame);
        // The message carries no value, so the window must read the new frame from UserData. The
        // own card moves from 3 to 5, while the other card keeps frame 7 from its row.
        UserData::GetInstance().selectHeadFrame = 5;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HeadFrameChange);
        EXPECT_EQ(SpriteAt(Card(), "Bg/headFrame"), c.self ? "head/head_frame_5" : frame);
        // The next own card reads its frame while opening and expects 3 again.
        UserData::GetInstance().selectHeadFrame = 3;

        EXPECT_EQ(Text("Bg/idTxt"), "ID:G77");
        EXPECT_EQ(Text("Bg/CareerPanel/recordTxt"), "12-3");
        EXPECT_EQ(Text("Bg/CareerPanel/rateTxt"), "80%");
        EXPECT_EQ(Text("Bg/CareerPanel/bestShootOffTxt"), "10-9");
        EXPECT_EQ(Text("Bg/CareerPanel/tenPointTxt"), "12");
        EXPECT_EQ(Text("Bg/CareerPanel/twoRoundWonTxt"), "3");
        EXPECT_EQ(Text("Bg/CareerPanel/weekWinTxt"), "1,234,567");
        EXPECT_EQ(SpriteAt(Card(), "Bg/CareerPanel/bowImg"), "icon/102");
        EXPECT_EQ(SpriteAt(Card(), "Bg/CareerPanel/arrowImg"), "icon/201") << "an unknown id shows 20101";
        EXPECT_EQ(SpriteAt(Card(), "Bg/EquipPanel/arrowImg1"), "icon/201");
        EXPECT_EQ(SpriteAt(Card(), "Bg/CareerPanel/sightImg"), "icon/303");
    }
}

TEST_F(ProfileWindowTest, WeeklyWinFollowsTheScreenCulture) {
    // The culture is set before the window opens because the number is formatted while the card is
    // filled. German grouping turns 1234567 into "1.234.567".
    ASSERT_TRUE(engine::Culture::SetCurrent("de-DE"));
    ASSERT_NE(OpenSelf(Career()), nullptr);
    EXPECT_EQ(Text("Bg/CareerPanel/weekWinTxt"), "1.234.567");
}

TEST_F(ProfileWindowTest, OwnNameByLoginType) {
    struct Case {
        LoginType login;
        bool socialHeld;
        const char* facebookName;
        const char* shown;
        bool asks;
    };
    // WeChat shows the stored social name without asking whether an account is held. Facebook
    // needs a held id equal to the player's own, and requests the name only when none is stored. A
    // custom login ignores the stored name even if both are present.
    const Case cases[] = {
        {LoginType::LoginWechat, false, "WeName", "WeName", false},
        {LoginType::LoginFacebook, true, "", "MyName", true},
        {LoginType::LoginFacebook, true, "FbName", "FbName", false},
        {LoginType::LoginFacebook, false, "FbName", "MyName", false},
        {LoginType::LoginCustom, true, "FbName", "MyName", false},
    };
    UserData& user = UserData::GetInstance();
    user.facebook_id = "555";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.login) << " held " << c.socialHeld << " " << c.facebookName);
        DataCache::Instance().loginType = c.login;
        fakes->social.heldUserId = c.socialHeld ? "555" : "";
        user.facebook_name = c.facebookName;
        // The recorder must exist before the window opens, since the name is requested during
        // opening.
        BusRecorder asks({MessageDefine::Msg_RequesteFB});
        ASSERT_NE(OpenSelf(Career()), nullptr);
        EXPECT_EQ(Text("Bg/myName"), c.shown);
        EXPECT_EQ(asks.Saw("Msg_RequesteFB:555"), c.asks);
        if (!c.asks) continue;
        // The notice carries only an id and the name is read from UserData. With "Fresh" already
        // stored, the first notice shows that the id is compared before the text changes.
        user.facebook_name = "Fresh";
        Send(MessageDefine::Msg_FBRequested, "other");
        EXPECT_EQ(Text("Bg/myName"), "MyName") << "another id's name is ignored";
        Send(MessageDefine::Msg_FBRequested, "555");
        EXPECT_EQ(Text("Bg/myName"), "Fresh");
    }
}

TEST_F(ProfileWindowTest, OtherNameBySocialId) {
    struct Case {
        const char* facebookId;
        LoginType login;
        const char* cachedName;
        const char* userName;
        const char* shown;
        bool asks;
    };
    // A social name applies only to a Facebook login and a numeric id: "123" uses the cached name
    // or asks for it, while "apple.x" asks for nothing. Otherwise the user name is shown, and if
    // that is empty or the literal text "null", the account name takes its place.
    const Case cases[] = {
        {"123", LoginType::LoginFacebook, "Cached", "Ann", "Cached", false},
        {"123", LoginType::LoginFacebook, "", "Ann", "Ann", true},
        {"apple.x", LoginType::LoginFacebook, "", "Ann", "Ann", false},
        {"123", LoginType::LoginCustom, "Cached", "Ann", "Ann", false},
        {"", LoginType::LoginFacebook, "", "null", "acct_u7", false},
        {"", LoginType::LoginCustom, "", "", "acct_u7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facebookId) + " / " + c.userName);
        DataCache::Instance().loginType = c.login;
        // A name cached by an earlier row would otherwise answer for the same id "123" and
        // suppress the request expected in the second row.
        UserData::GetInstance().fbNames.clear();
        if (*c.cachedName) UserData::GetInstance().fbNames[c.facebookId] = c.cachedName;
        RankCellData row = Other();
        row.facebook_id = c.facebookId;
        row.user_name = c.userName;
        row.head_id = 2;  // the head asks nothing
        BusRecorder asks({MessageDefine::Msg_RequesteFB});
        ASSERT_NE(OpenOther(row), nullptr);
        EXPECT_EQ(Text("Bg/myName"), c.shown);
        // The count covers name and head together, which is why the row carries a built-in head: a
        // request seen here can only come from the name.
        EXPECT_EQ(asks.Count(), c.asks ? 1u : 0u);
    }
}

TEST_F(ProfileWindowTest, OwnHeadByChoiceAndLogin) {
    struct Case {
        int selectHead;
        LoginType login;
        bool pictureHeld;
        const char* shown;
        bool asks;
    };
    // A chosen head above 0 wins even when a downloaded picture is held. With 0 the login decides:
    // WeChat and Facebook use the picture, and a custom login shows head_1. A Facebook login
    // without a picture shows head_1 and asks for one.
    const Case cases[] = {
        {4, LoginType::LoginFacebook, true, "head/head_4", false},
        {0, LoginType::LoginWechat, true, "downloaded_head/555", false},
        {0, LoginType::LoginFacebook, true, "downloaded_head/555", false},
        {0, LoginType::LoginFacebook, false, "head/head_1", true},
        {0, LoginType::LoginCustom, true, "head/head_1", false},
    };
    UserData& user = UserData::GetInstance();
    user.facebook_id = "555";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.selectHead << " " << static_cast<int>(c.login) << " " << c.pictureHeld);
        user.selectHead = c.selectHead;
        DataCache::Instance().loginType = c.login;
        user.heads.clear();
        // This static outlives a case, so it is cleared together with the cached heads. When a
        // picture is held, both refer to the same bytes.
        GameShare::player1Tex.reset();
        if (c.pictureHeld) {
            CacheHead("555");
            GameShare::player1Tex = user.heads["555"];
        }
        BusRecorder asks({MessageDefine::Msg_RequesteFB});
        ASSERT_NE(OpenSelf(Career()), nullptr);
        EXPECT_EQ(SpriteAt(Card(), "Bg/head"), c.shown);
        EXPECT_EQ(asks.Saw("Msg_RequesteFB:555"), c.asks);
        // Only the Facebook row without a picture goes on, since it is the one waiting for a
        // download.
        if (c.selectHead != 0 || c.pictureHeld) continue;
        // The picture is stored under the Facebook id 555 but the notice names the player, "me".
        // It is cached before both notices, so the first one fails if the window does not compare
        // the player id.
        CacheHead("555");
        Send(MessageDefine::Msg_HeadDownloaded, "u7");
        EXPECT_EQ(SpriteAt(Card(), "Bg/head"), c.shown) << "another player's picture is ignored";
        Send(MessageDefine::Msg_HeadDownloaded, "me");
        EXPECT_EQ(SpriteAt(Card(), "Bg/head"), "downloaded_head/555");
    }
}

TEST_F(ProfileWindowTest, OtherHeadByBuiltInSocialIdOrAddress) {
    struct Case {
        int headId;
        const char* facebookId;
        const char* headUrl;
        const char* shown;  // the picture before any notice
        const char* asked;  // the message sent, or ""
        const char* uuid;
    };
    // The order of choice is the built-in head, then the social id, then the address. Uuid() holds
    // the key under which a picture is awaited: the social id if there is one, "u7" for an address
    // and empty when nothing is awaited. Of the social ids only the numeric one is requested, so
    // "wx_abc" waits without asking.
    const Case cases[] = {
        {6, "123", "http://x/a.png", "head/head_6", "", ""},
        {0, "", "", "head/keep", "", ""},
        {0, "", "http://x/a.png", "head/head_1", "Msg_DownLoadHead", "u7"},
        {0, "123", "", "head/keep", "Msg_RequesteFB", "123"},
        {0, "wx_abc", "", "head/keep", "", "wx_abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.facebookId) + " " + c.headUrl + " " + std::to_string(c.headId));
        UserData::GetInstance().heads.clear();
        RankCellData row = Other();
        row.head_id = c.headId;
        row.facebook_id = c.facebookId;
        row.head_url = c.headUrl;
        BusRecorder asks({MessageDefine::Msg_RequesteFB, MessageDefine::Msg_DownLoadHead});
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // A picture of an earlier showing stays when the row names none.
        ui().Show(UIWindowName::Profile, true, [row](BaseWindow* window) {
            auto* p = dynamic_cast<ProfileWindow*>(window);
            p->IsSelf = false;
            p->RData = row;
            // The marker is set in the callback, before the card fills its head. If it still shows
            // afterwards, the window left the image alone; the address row replaces it with head_1
            // while the download runs.
            p->GetGameObject()->FindChild("Bg/head")->GetComponent<engine::Image>()->SetSprite("head/keep");
        });
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::Profile); }));
        auto* p = dynamic_cast<ProfileWindow*>(ui().GetWindow(UIWindowName::Profile));
        EXPECT_EQ(SpriteAt(Card(), "Bg/head"), c.shown);
        EXPECT_EQ(p->Uuid(), c.uuid);
        EXPECT_EQ(asks.Names(), *c.asked ? std::vector<std::string>{c.asked} : std::vector<std::string>{});
        if (std::string(c.asked) == "Msg_DownLoadHead") {
            const auto units = asks.Values<std::shared_ptr<const TextureDownloadUnit>>();
            ASSERT_EQ(units.size(), 1u) << "a shared unit, the only kind the background service takes";
            EXPECT_EQ(units[0]->id(), "u7") << "keyed by the player's id, not his display name";
            EXPECT_EQ(units[0]->path(), "http://x/a.png");
            // The picture is cached under the account name as well, so a window that matched by
            // name would show it and fail the next check.
            CacheHead("acct_u7");
            Send(MessageDefine::Msg_HeadDownloaded, "acct_u7");
            EXPECT_EQ(SpriteAt(Card(), "Bg/head"), "head/head_1") << "a name is no key";
            // Now the key equals Uuid(), and the head changes within the call.
            CacheHead("u7");
            Send(MessageDefine::Msg_HeadDownloaded, "u7");
            EXPECT_EQ(SpriteAt(Card(), "Bg/head"), "downloaded_head/u7");
        }
    }
}

TEST_F(ProfileWindowTest, FlagOfTheNationOrTheStandBy) {
    struct Case {
        bool self;
        const char* code;
        const char* shown;
    };
    // A missing code, the text "NULL" and a code without a sprite all lead to the same stand-by
    // flag, for the own card and the other card alike where tested.
    const Case cases[] = {
        {true, "FR", "game_flag/FR"},    {true, "", "game_flag/AC"},  {false, "JP", "game_flag/JP"},
        {false, "NULL", "game_flag/AC"}, {false, "", "game_flag/AC"}, {false, "../x", "game_flag/AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.self ? "self " : "other ") + c.code);
        // For another player's card the own nation is set to FR, which no such row expects, so a
        // card that used the wrong source would show.
        UserData::GetInstance().SetNation(c.self ? c.code : "FR");
        RankCellData row = Other();
        row.country = c.code;
        ASSERT_NE(c.self ? OpenSelf(Career()) : OpenOther(row), nullptr);
        EXPECT_EQ(SpriteAt(Card(), "Bg/flag"), c.shown);
    }
    // The last row left the own nation at FR, so the change to JP is visible on the open card
    // without reopening it.
    ASSERT_NE(OpenSelf(Career()), nullptr);
    UserData::GetInstance().SetNation("JP");  // sends "Msg_NationUpdate"
    EXPECT_EQ(SpriteAt(Card(), "Bg/flag"), "game_flag/JP");
}

// A reset is paid for: one whose reply is lost is never sent again blind, and Retry comes only once the
// balances show it did not land.
TEST_F(ProfileWindowTest, ALostResetIsNotResentAndRetryChargesThePreviousPrice) {
    ProfileWindow* p = OpenSelf(Career());
    ASSERT_NE(p, nullptr);
    UnchangedBalances();
    // One failure is queued for the first request only; the reply set further down answers the
    // retry.
    server.QueueReplies("career/reset", {Reply::Status(500)});
    ASSERT_TRUE(UiDriver::Click(Card(), "Bg/resetBtn"));
    EXPECT_EQ(DialogText(UIWindowName::ResetSure, "Bg/price"), "80") << "the price charged";
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ResetSure), "Bg/btnContinue"));
    EXPECT_FALSE(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt").empty());
    EXPECT_EQ(server.RequestsTo("career/reset").size(), 1u);
    EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), 1u) << "the balances are asked first";
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"),
              "Retry");
    // The failed attempt must not touch the cash. It still holds the full 500 while the retry
    // dialog waits.
    EXPECT_EQ(UserData::GetInstance().GetCash(), 500);

    // This mirrors the reply below field by field. Fields missing from the reply must end up at
    // their defaults, so the old record is replaced as a whole and not merged.
    CareerData fresh;
    fresh.record = "0-0";
    // The new price differs from the old one on purpose: the charge must be 500 - 80 = 420,
    // whereas using the price in the reply would give 380.
    fresh.cost_cash = 120;
    fresh.empty = true;
    server.SetReply("career/reset", Reply::Ok({{"record", "0-0"}, {"cost_cash", 120}, {"empty", true}}));
    // Recording starts after the failed attempt, so the one sound counted below belongs to the
    // retry.
    BusRecorder sound({MessageDefine::PLAY_EFFECT});
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "Reset success!");
    EXPECT_EQ(server.RequestsTo("career/reset").size(), 2u);
    EXPECT_EQ(UserData::GetInstance().GetCash(), 420) << "the price of the record held before the reply";
    ASSERT_TRUE(DataCache::Instance().careerData);
    EXPECT_EQ(*DataCache::Instance().careerData, fresh);
    EXPECT_EQ(Text("Bg/CareerPanel/recordTxt"), "0-0");
    // The reply marks the record as empty, which locks the button on the card that is still open.
    EXPECT_FALSE(Card()->FindChild("Bg/resetBtn")->GetComponent<engine::Button>()->Interactable());
    ASSERT_EQ(sound.Values<MicData>().size(), 1u);
    EXPECT_EQ(sound.Values<MicData>()[0].path, "reset_success");
    // A single event for two requests means that the lost attempt was not reported as spending.
    ASSERT_EQ(fakes->analytics.resourceEvents.size(), 1u);
    const ResourceEvent& event = fakes->analytics.resourceEvents[0];
    EXPECT_EQ(event.flow, ResourceFlow::Sink);
    EXPECT_EQ(event.currency, "cash");
    EXPECT_FLOAT_EQ(event.amount, 80);
    EXPECT_EQ(event.itemType, "cashItem");
    EXPECT_EQ(event.itemId, "resetCareer");
}

TEST_F(ProfileWindowTest, RetryChecksTheCashAgainAndShortCashOpensTheShop) {
    ProfileWindow* p = OpenSelf(Career());
    ASSERT_NE(p, nullptr);
    UnchangedBalances();
    // This reply stays in force, so a retry that did reach the server would be counted below.
    server.SetReply("career/reset", Reply::Status(500));
    ASSERT_TRUE(UiDriver::Click(Card(), "Bg/resetBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ResetSure); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ResetSure), "Bg/btnContinue"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsDoubleButton); }));
    // One less than the price of 80, set after the retry dialog is up. The earlier check passed
    // with enough cash, so only a new check at the click can catch it.
    UserData::GetInstance().SetCash(79, true);
    BusRecorder shop({MessageDefine::Msg_HomeShowPage});
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return shop.Count() == 1; }));
    EXPECT_EQ(shop.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});
    // The page within the shop travels in a static member, not in the message, which names only
    // the home page to show.
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
    EXPECT_EQ(server.RequestsTo("career/reset").size(), 1u) << "no request without the cash";
}

TEST_F(ProfileWindowTest, CancelAfterAnEarlierContinueStartsNothing) {
    ASSERT_NE(OpenSelf(Career()), nullptr);
    // The reply does not mark the record as empty, so the reset button can be pressed a second
    // time below.
    server.SetReply("career/reset", Reply::Ok({{"record", "0-0"}, {"cost_cash", 80}}));
    ASSERT_TRUE(UiDriver::Click(Card(), "Bg/resetBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ResetSure); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ResetSure), "Bg/btnContinue"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsSingleButton); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    // The tip has to be gone before the next click on the card, so that the second round starts
    // from the plain profile.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::TipsSingleButton); }));
    ASSERT_EQ(server.RequestsTo("career/reset").size(), 1u);

    ASSERT_TRUE(UiDriver::Click(Card(), "Bg/resetBtn"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ResetSure); }));
    // The first round ended with Continue. If that choice were remembered by the dialog or the
    // window, closing it with Cancel would start another paid reset.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ResetSure), "Bg/btnCancel"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::ResetSure); }));
    // A stray request might start only after the dialog has closed, so half a second passes before
    // the count is taken.
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(server.RequestsTo("career/reset").size(), 1u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
}

TEST_F(ProfileWindowTest, ShopMessageClosesTheProfileOnceOnlyOverHome) {
    struct Case {
        bool onHome;
        HomePageEnum page;
        bool closes;
    };
    // Both conditions must hold: the profile was opened over home and the message asks for the
    // shop page.
    const Case cases[] = {
        {true, HomePageEnum::Shop, true},
        {false, HomePageEnum::Shop, false},
        {true, HomePageEnum::Rank, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.onHome << " page " << static_cast<int>(c.page));
        ASSERT_NE(OpenSelf(Career()), nullptr);
        // The flag is static and is set after opening, because OpenSelf first closes a window left
        // by the previous row and an exit clears it.
        ProfileWindow::IsOnHome = c.onHome;
        // Starting from Coin makes the switch to Cash visible, and shows in the other rows that
        // the message left the shop page alone.
        CoinShopWindow::gotoPage = ShopPageEnum::Coin;
        UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HomeShowPage, c.page);
        // Closing takes time, so the state is read after 0.6 seconds. The rows that stay open wait
        // equally long, which would reveal a late close.
        FrameDriver::RunFor(0.6f);
        EXPECT_EQ(Showing(UIWindowName::Profile), !c.closes);
        EXPECT_EQ(CoinShopWindow::gotoPage, c.closes ? ShopPageEnum::Cash : ShopPageEnum::Coin);
        if (!c.closes) continue;
        EXPECT_FALSE(ProfileWindow::IsOnHome) << "cleared on exit";
        ASSERT_NE(ui().GetWindow(UIWindowName::Profile), nullptr) << "kept in the cache";
    }
}

}  // namespace
}  // namespace game
