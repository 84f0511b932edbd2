/*
 * Drives the avatar window and the player info display through real clicks and bus messages,
 * against a loopback server whose replies each case sets. A click on a cell travels from the
 * window to a request, and the reply then either updates UserData and is announced on the bus or
 * ends in a dialog with the state untouched. The cases check that path at both ends: the request
 * fields, the recorded messages in order, and the sprites drawn. UserData, DataCache and GameShare
 * are shared singletons or statics, so a case writes them before it opens a window or builds a
 * display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/home/profile/PlayerInfoComponent.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/verararo/GameShare.h"
#include "tests/src/home/LobbyFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;
using Reply = testing_support::FakeGameServer::Reply;

// The avatar window over the own profile, logged in as "me" (Facebook id "fb7" where a case says so), on the
// loopback server, every cell's unlock left to the case.
class SelectHeadTest : public lobby_test::LobbyTest {
protected:
    // The base fixture comes first, since the server and windows used below are its own. Both
    // endpoints answer with success by default; a case that wants a failure replaces the reply
    // before it clicks.
    void SetUp() override {
        LobbyTest::SetUp();
        auto& table = engine::LocalizationTable::Instance();
        // Each term is registered as its own English text, so an expected dialog reads like the
        // key with %% filled in: "Unlock after reaching %% frame" shows as "Unlock after reaching
        // Beginner frame".
        for (const char* term : {"OK", "Avatar", "Frame", "Beginner", "Senior Archer",
                                 "Unlock after reaching %% frame", "Unlock after reaching %% grade"})
            table.SetTranslation(term, "English", term);
        engine::SpriteTable::Register("game_flag/AC", {120, 80});
        DataCache::Instance().unlockHeads = {0, 1, 2, 3, 4, 5, 6, 7};
        DataCache::Instance().unlockFrames = {0, 1};
        // Names() can report just the five messages listed here, so the exact comparisons in the
        // cases are not disturbed by other traffic on the bus.
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_SelectHead, MessageDefine::Msg_HeadDownloaded, MessageDefine::Msg_HeadFrameSelect,
            MessageDefine::Msg_HeadFrameChange, MessageDefine::Msg_RequesteFB});
        server.SetReply("head/image/upload", Reply::Ok(nullptr));
        server.SetReply("user/frame/edit", Reply::Ok(nullptr));
    }
    // The recorder is released before the base fixture tears down, the reverse of the order in
    // SetUp.
    void TearDown() override {
        bus.reset();
        LobbyTest::TearDown();
    }

    // The own profile, then the avatar window over it; false when either did not enter.
    bool OpenAvatars() {
        // The second argument drops the cached instances, so a loop that calls this gets newly
        // built cells that reflect the unlock sets and choice it has just written.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        DataCache::Instance().careerData = CareerData{};
        if (!Open(UIWindowName::Profile)) return false;
        if (!Open(UIWindowName::SelectHead)) return false;
        FrameDriver::Step(2);  // the cells' first frame
        // Opening the windows sends messages of its own. Clearing here means that whatever the
        // recorder holds afterwards was caused by the case's own click.
        bus->Clear();
        return true;
    }
    static engine::GameObject* Avatars() { return Root(UIWindowName::SelectHead); }
    // Cells are named by their id, so id 6 is found at "Bg/HeadPanel/6". The window must be open,
    // because the root is used without a check.
    static engine::GameObject* HeadCell(int id) { return Avatars()->FindChild("Bg/HeadPanel/" + std::to_string(id)); }
    static engine::GameObject* FrameCell(int id) {
        return Avatars()->FindChild("Bg/FramePanel/" + std::to_string(id));
    }
    // The frame cells sit behind a tab, so this must run before a frame cell is clicked. The two
    // steps let the panel get through its first frames.
    static void ShowFrames() {
        Avatars()->FindChild("Bg/Tabs/frameToogle")->GetComponent<engine::Toggle>()->SetIsOn(true);
        FrameDriver::Step(2);
    }
    // Adds up the mark of every child in the grid, hidden cells included, so a result of 1 proves
    // that the old mark went away and not just that the new one appeared.
    static size_t MarkedHeads() {
        size_t marked = 0;
        engine::GameObject* grid = Avatars()->FindChild("Bg/HeadPanel");
        for (size_t i = 0; i < grid->ChildCount(); ++i) marked += grid->Child(i)->FindChild("select")->ActiveSelf();
        return marked;
    }
    static std::string SpriteOf(engine::GameObject* root, const char* path) {
        return root->FindChild(path)->GetComponent<engine::Image>()->Sprite();
    }

    std::unique_ptr<BusRecorder> bus;
};

// The lock icon and the refusal are separate rules. With only id 1 unlocked, heads 5 and 15 show
// the lock and are still sent, while head 16 and frame 3 end in a tip. A change to the lock
// display must not turn the lower heads into refusals.
TEST_F(SelectHeadTest, LockedCellsExplainTheirGradeAndOnlyHeadsFromSixteenAreRefusedForTheMark) {
    struct Case {
        bool frame;
        int id;
        const char* tip;  // nullptr: the choice is sent
    };
    // Heads 15 and 16 are the two sides of the limit. The tip for a head names a frame, and the
    // tip for a frame names a grade.
    for (const Case& c : {Case{false, 5, nullptr}, Case{false, 15, nullptr}, Case{false, 16, "Unlock after reaching Beginner frame"},
                          Case{true, 3, "Unlock after reaching Senior Archer grade"}}) {
        SCOPED_TRACE(testing::Message() << (c.frame ? "frame " : "head ") << c.id);
        // Narrowed before the window opens, because the cells must already carry their lock when
        // the case looks at them.
        DataCache::Instance().unlockHeads = {1};
        DataCache::Instance().unlockFrames = {1};
        ASSERT_TRUE(OpenAvatars());
        if (c.frame) ShowFrames();
        engine::GameObject* cell = c.frame ? FrameCell(c.id) : HeadCell(c.id);
        ASSERT_TRUE(cell->FindChild("lock")->ActiveSelf());
        const char* path = c.frame ? "user/frame/edit" : "head/image/upload";
        // The server keeps its log across the loop, so each case compares with the count just
        // before its click. Head 5 goes from 0 to 1 and head 15 from 1 to 2; head 16 must stay at
        // 2.
        const size_t before = server.RequestsTo(path).size();
        ASSERT_TRUE(UiDriver::Click(cell, ""));
        if (c.tip) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), (std::vector<std::string>{c.tip, "OK"}));
            // An unwanted request would need some frames to reach the server, so time passes
            // before the count is compared. Checking at once would pass even if one had been sent.
            FrameDriver::RunFor(0.3f);
            EXPECT_EQ(server.RequestsTo(path).size(), before);
        } else {
            ASSERT_TRUE(Answered(path, before + 1));
            EXPECT_EQ(server.RequestsTo(path).back().Field("head_id"), std::to_string(c.id));
        }
    }
}

// One accepted choice has to reach three places: the mark in the grid, the profile window
// underneath, and a display that belongs to no window. The last one can learn of it only through
// shared state and the bus.
TEST_F(SelectHeadTest, ASuccessfulHeadChoiceMovesTheMarkAndRedrawsTheProfileAndEveryInfoDisplay) {
    // A second info display outside the windows, filled before the choice.
    engine::GameObject* info = engine::GameObject::Create("info");
    // The display gets just a head part, and that part exists before the component is added, so
    // the first fill finds it.
    engine::GameObject::Create("head", info)->AddComponent<engine::Image>();
    info->AddComponent<PlayerInfoComponent>();
    UserData::GetInstance().selectHead = 3;
    ASSERT_TRUE(OpenAvatars());
    // Pins the starting picture, so that head_6 further down proves a redraw and not a first fill.
    ASSERT_EQ(SpriteOf(info, "head"), "head/head_3");
    EXPECT_EQ(MarkedHeads(), 1u);

    ASSERT_TRUE(UiDriver::Click(HeadCell(6), ""));
    // Has to be checked before Answered runs the frames that bring the reply, as the waiting
    // window belongs to the time between click and answer.
    EXPECT_TRUE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(Answered("head/image/upload", 1));
    EXPECT_EQ(UserData::GetInstance().selectHead, 6);
    // The order is part of the contract: the chosen id goes out first as an int, then the notice
    // with the player's id that makes the displays redraw. Listeners read the payload by type, so
    // 6 travels as an int and "me" as a string.
    EXPECT_EQ(bus->Names(), (std::vector<std::string>{MessageDefine::Msg_SelectHead, MessageDefine::Msg_HeadDownloaded}));
    EXPECT_EQ(bus->Last<int>(MessageDefine::Msg_SelectHead), 6);
    EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_HeadDownloaded), "me");
    // The count is still one, so the mark moved from head 3 to head 6 and was not added to it.
    EXPECT_EQ(MarkedHeads(), 1u);
    EXPECT_TRUE(HeadCell(6)->FindChild("select")->ActiveSelf());
    EXPECT_EQ(SpriteOf(Root(UIWindowName::Profile), "Bg/head"), "head/head_6") << "the open profile";
    EXPECT_EQ(SpriteOf(info, "head"), "head/head_6");

    // The chosen cell sends nothing.
    ASSERT_TRUE(UiDriver::Click(HeadCell(6), ""));
    FrameDriver::RunFor(0.3f);
    // The count stays at the one upload from the first click, so choosing the current head again
    // costs no request.
    EXPECT_EQ(server.RequestsTo("head/image/upload").size(), 1u);
}

// The same head id behaves differently by login type: a guest does not see cell 0 at all, while a
// Facebook login can choose it. Its notice then carries "fb7" where other heads carry the player's
// own id.
TEST_F(SelectHeadTest, HeadZeroIsTheSocialPictureAnnouncedUnderTheFacebookId) {
    UserData& user = UserData::GetInstance();
    user.facebook_id = "fb7";
    for (const LoginType login : {LoginType::LoginCustom, LoginType::LoginFacebook}) {
        SCOPED_TRACE(static_cast<int>(login));
        DataCache::Instance().loginType = login;
        // OpenAvatars is not used here because it clears the recorder after opening, and the
        // picture request counted below is sent during the opening.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        bus->Clear();
        DataCache::Instance().careerData = CareerData{};
        ASSERT_TRUE(Open(UIWindowName::SelectHead));
        FrameDriver::Step(2);
        const bool social = login == LoginType::LoginFacebook;
        EXPECT_EQ(HeadCell(0)->ActiveSelf(), social) << "a guest has no social picture";
        EXPECT_EQ(Avatars()->FindChild("Bg/SelectHeadPanel/fbHead")->ActiveSelf(), social);
        // The guest pass ends here, since its cell 0 is hidden. The single upload expected below
        // therefore belongs to the Facebook pass.
        if (!social) continue;
        EXPECT_EQ(bus->Count(MessageDefine::Msg_RequesteFB), 1u) << "the picture has not arrived yet";
        EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_RequesteFB), "fb7");
        ASSERT_TRUE(UiDriver::Click(HeadCell(0), ""));
        ASSERT_TRUE(Answered("head/image/upload", 1));
        EXPECT_EQ(user.selectHead, 0);
        EXPECT_EQ(bus->Last<std::string>(MessageDefine::Msg_HeadDownloaded), "fb7");
    }
}

// Local state may change only after a successful reply. Both failures must leave the choice, the
// mark and the bus alone; they differ in the dialog, because only a transport failure offers a
// retry.
TEST_F(SelectHeadTest, ARefusedOrFailedUploadLeavesTheChoiceAsItWas) {
    struct Case {
        const char* name;
        Reply reply;
        UIWindowName dialog;
        std::vector<std::string> labels;  // after the text
    };
    // The transport failure must stay last: the retry after the loop presses a button on the
    // dialog that this row leaves open.
    const Case cases[] = {
        {"refused", Reply::Json(R"({"code":"16","success":"false"})"), UIWindowName::TipsSingleButton, {"Continue"}},
        {"transport failure", Reply::Status(500), UIWindowName::TipsDoubleButton, {"Retry", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from head 2 and tries head 4, so a choice changed too early would show
        // up as 4 in UserData or as a moved mark.
        UserData::GetInstance().selectHead = 2;
        UserData::GetInstance().selectHeadFrame = 1;
        server.SetReply("head/image/upload", c.reply);
        ASSERT_TRUE(OpenAvatars());
        const size_t before = server.RequestsTo("head/image/upload").size();
        ASSERT_TRUE(UiDriver::Click(HeadCell(4), ""));
        ASSERT_TRUE(Answered("head/image/upload", before + 1));
        std::vector<std::string> shown = DialogTexts(c.dialog);
        // Guards the two lines below, which read the first element and start a range behind it. An
        // empty list would make both invalid.
        ASSERT_FALSE(shown.empty());
        EXPECT_FALSE(shown[0].empty()) << "the translated error";
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), c.labels);
        EXPECT_EQ(UserData::GetInstance().selectHead, 2);
        EXPECT_TRUE(bus->Names().empty()) << "nothing announced";
        EXPECT_TRUE(HeadCell(2)->FindChild("select")->ActiveSelf());
        EXPECT_FALSE(HeadCell(4)->FindChild("select")->ActiveSelf());
    }
    // Retry sends the choice again.
    server.SetReply("head/image/upload", Reply::Ok(nullptr));
    const size_t before = server.RequestsTo("head/image/upload").size();
    // The good reply is already in place when the button is pressed. No cell is clicked again, so
    // the retry itself has to remember head 4 from the failed attempt.
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    ASSERT_TRUE(Answered("head/image/upload", before + 1));
    EXPECT_EQ(UserData::GetInstance().selectHead, 4);
}

// Frames follow the same path as heads with their own endpoint and messages. The second half
// covers the page message, which closes this window for one page only.
TEST_F(SelectHeadTest, AFrameChoiceMovesTheMarkThenAnnouncesTheChangeAndTheShopClosesTheWindowOnce) {
    UserData::GetInstance().selectHeadFrame = 0;
    ASSERT_TRUE(OpenAvatars());
    ShowFrames();
    EXPECT_EQ(UiDriver::ReadText(Avatars(), "Bg/title"), "Frame");
    ASSERT_TRUE(UiDriver::Click(FrameCell(1), ""));
    ASSERT_TRUE(Answered("user/frame/edit", 1));
    EXPECT_EQ(server.RequestsTo("user/frame/edit").back().Field("frame_id"), "1");
    EXPECT_EQ(UserData::GetInstance().selectHeadFrame, 1);
    // The mark message comes before the change message, and no head message appears among them, so
    // a frame choice does not pass for a new picture.
    EXPECT_EQ(bus->Names(),
              (std::vector<std::string>{MessageDefine::Msg_HeadFrameSelect, MessageDefine::Msg_HeadFrameChange}));
    EXPECT_TRUE(FrameCell(1)->FindChild("select")->ActiveSelf());
    EXPECT_FALSE(FrameCell(0)->FindChild("select")->ActiveSelf());
    EXPECT_EQ(SpriteOf(Root(UIWindowName::Profile), "Bg/headFrame"), "head/head_frame_1");

    auto& msg = UnsafeMsgCenter::Instance();
    msg.RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Rank);
    // Closing takes time, so some frames run before the window is judged to have stayed open.
    FrameDriver::RunFor(0.2f);
    EXPECT_TRUE(Entered(UIWindowName::SelectHead)) << "only the shop";
    // Both messages arrive with no frame between them, so the second one meets a window that is
    // already closing. It must not break or restart the closing.
    msg.RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
    msg.RunListener(MessageDefine::Msg_HomeShowPage, HomePageEnum::Shop);
    // Waits for the closing to finish, with a bound of 240 frames so that a window that never
    // closes fails the case instead of hanging it.
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::SelectHead); }, 240));
    EXPECT_NE(ui().GetWindow(UIWindowName::SelectHead), nullptr) << "kept cached";
}

// ---- The player info display on its own, a small tree with all four parts.

class PlayerInfoTest : public lobby_test::LobbyTest {
protected:
    // Both flags are registered for the nation case. The social id and name differ from "me" and
    // "MyName", so each check can tell which identity was used.
    void SetUp() override {
        LobbyTest::SetUp();
        engine::SpriteTable::Register("game_flag/AC", {120, 80});
        engine::SpriteTable::Register("game_flag/JP", {120, 80});
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{MessageDefine::Msg_RequesteFB});
        UserData& user = UserData::GetInstance();
        user.facebook_id = "fb7";
        user.facebook_name = "Fay";
    }
    void TearDown() override {
        bus.reset();
        LobbyTest::TearDown();
    }
    // A display with the parts named, shown and past its first frame.
    engine::GameObject* Display(std::vector<const char*> parts = {"myName", "flag", "head", "headFrame"}) {
        engine::GameObject* root = engine::GameObject::Create("info");
        for (const char* part : parts) {
            engine::GameObject* child = engine::GameObject::Create(part, root);
            if (std::string(part) == "myName") {
                child->AddComponent<engine::Text>();
            } else {
                // A marker sprite: if it is still there after the fill, the component deliberately
                // left the picture alone, which a blank sprite could not show.
                child->AddComponent<engine::Image>()->SetSprite("unchanged");
            }
        }
        // Added after the parts exist, so the component can find them when it first fills. The
        // frame that follows completes its start.
        root->AddComponent<PlayerInfoComponent>();
        FrameDriver::Step(1);
        return root;
    }
    static std::string Sprite(engine::GameObject* root, const char* part) {
        return root->FindChild(part)->GetComponent<engine::Image>()->Sprite();
    }
    static std::string Name(engine::GameObject* root) {
        return root->FindChild("myName")->GetComponent<engine::Text>()->GetText();
    }
    // Puts a picture into the shared cache under the given id. The bytes do not matter here, since
    // the cases compare just the sprite name, such as "downloaded_head/fb7".
    static void CachePicture(const std::string& key) {
        UserData::GetInstance().heads[key] = std::make_shared<const std::string>("png");
    }

    std::unique_ptr<BusRecorder> bus;
};

// Login type, SDK state, chosen head and picture cache together decide what is drawn. A head other
// than 0 maps directly to its sprite; head 0 means the social picture, which a guest replaces with
// head_1.
TEST_F(PlayerInfoTest, HeadAndNameByLoginAsATable) {
    struct Case {
        const char* name;
        LoginType login;
        bool sdkLoggedIn;
        int head;
        std::string cached;  // key of a cached picture, or empty
        bool player1Tex;
        std::string headShown;
        std::string nameShown;
        // A Facebook login held by the SDK asks once for the name and once more if head 0 has no
        // picture yet. That gives 2 without a picture, 1 with it, and 0 for the rows where the SDK
        // holds no login.
        size_t fbRequests;
    };
    const Case cases[] = {
        {"guest, head 0", LoginType::LoginCustom, false, 0, "", false, "head/head_1", "MyName", 0},
        {"guest, head 7", LoginType::LoginCustom, false, 7, "", false, "head/head_7", "MyName", 0},
        {"Facebook, no picture yet: head left as it was", LoginType::LoginFacebook, true, 0, "", false, "unchanged",
         "Fay", 2},
        {"Facebook with its picture", LoginType::LoginFacebook, true, 0, "fb7", true, "downloaded_head/fb7", "Fay", 1},
        {"Facebook SDK logged out: the account name", LoginType::LoginFacebook, false, 4, "", false, "head/head_4",
         "MyName", 0},
        {"WeChat looks only under the social id", LoginType::LoginWechat, false, 0, "me", false, "unchanged", "Fay", 0},
        {"WeChat with its picture", LoginType::LoginWechat, false, 0, "fb7", false, "downloaded_head/fb7", "Fay", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData& user = UserData::GetInstance();
        user.heads.clear();
        if (!c.cached.empty()) CachePicture(c.cached);
        GameShare::player1Tex = c.player1Tex ? std::make_shared<const std::string>("png") : nullptr;
        user.selectHead = c.head;
        DataCache::Instance().loginType = c.login;
        // An empty held id is how the fake SDK reports being logged out. The name then falls back
        // to "MyName" although the Facebook name "Fay" is known.
        fakes->social.heldUserId = c.sdkLoggedIn ? "fb7" : "";
        // The requests go out while the display fills, so the recorder must be emptied before
        // Display and not after it.
        bus->Clear();
        engine::GameObject* info = Display();
        EXPECT_EQ(Sprite(info, "head"), c.headShown);
        EXPECT_EQ(Name(info), c.nameShown);
        EXPECT_EQ(bus->Count(MessageDefine::Msg_RequesteFB), c.fbRequests);
        // The display is destroyed and a frame is run before the next row rewrites the login
        // state, so that its requests are not mixed with those of an old display.
        engine::World::Instance().Destroy(info);
        FrameDriver::Step(1);
    }
}

TEST_F(PlayerInfoTest, EveryShowingAsksTheFacebookNameAgainAndRefreshesAllFour) {
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    fakes->social.heldUserId = "fb7";
    UserData::GetInstance().selectHead = 5;
    engine::GameObject* info = Display();
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequesteFB), 1u) << "even with the name known";
    UserData::GetInstance().selectHeadFrame = 4;
    UserData::GetInstance().selectHead = 9;
    // No message announces the two changes above, so only the new showing can pick them up.
    // Switching the object off and on is enough; no frame has to run in between.
    info->SetActive(false);
    info->SetActive(true);
    EXPECT_EQ(bus->Count(MessageDefine::Msg_RequesteFB), 2u);
    EXPECT_EQ(Sprite(info, "head"), "head/head_9");
    EXPECT_EQ(Sprite(info, "headFrame"), "head/head_frame_4");
}

// The display accepts notices under two ids, the player's own and the social one, and ignores
// others. Whichever id the notice has, the picture is looked up under the social id.
TEST_F(PlayerInfoTest, NoticesForOtherIdsChangeNothingAndTheOwnRedrawFromTheSocialCache) {
    UserData& user = UserData::GetInstance();
    user.selectHead = 0;
    DataCache::Instance().loginType = LoginType::LoginFacebook;
    engine::GameObject* info = Display();
    ASSERT_EQ(Sprite(info, "head"), "unchanged");
    auto& msg = UnsafeMsgCenter::Instance();
    // A picture is cached for the stranger too, so the unchanged sprite proves that the id was
    // rejected and not merely that nothing was found.
    CachePicture("someone");
    msg.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("someone"));
    msg.RunListener(MessageDefine::Msg_FBRequested, std::string("someone"));
    EXPECT_EQ(Sprite(info, "head"), "unchanged");
    EXPECT_EQ(Name(info), "MyName");
    CachePicture("me");
    msg.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("me"));
    // The notice for "me" is accepted and causes a redraw, but nothing is cached under "fb7" yet,
    // so head 0 falls back to head_1. The first fill, in contrast, left the sprite as it was.
    EXPECT_EQ(Sprite(info, "head"), "head/head_1") << "only the social id's picture counts";
    CachePicture("fb7");
    msg.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("fb7"));
    EXPECT_EQ(Sprite(info, "head"), "downloaded_head/fb7");
    msg.RunListener(MessageDefine::Msg_FBRequested, std::string("fb7"));
    EXPECT_EQ(Name(info), "Fay");
}

TEST_F(PlayerInfoTest, EmptyOrNullNationShowsTheStandByFlagAndAbsentPartsAreSkipped) {
    UserData& user = UserData::GetInstance();
    // Both spellings of the word null count as no nation, just like the empty string. "JP" is the
    // control that shows a real code still gets its own flag.
    for (const char* nation : {"", "NULL", "null", "JP"}) {
        SCOPED_TRACE(nation);
        user.SetNation(nation);
        engine::GameObject* info = Display();
        EXPECT_EQ(Sprite(info, "flag"), std::string(nation) == "JP" ? "game_flag/JP" : "game_flag/AC");
        engine::World::Instance().Destroy(info);
        FrameDriver::Step(1);
    }
    // The three messages below are for the flag, the frame and the name, none of which this
    // display has. Each handler has to check for its part; the final look at the head shows that
    // the display came through.
    engine::GameObject* headOnly = Display({"head"});
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_NationUpdate);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HeadFrameChange);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_FBRequested, std::string("fb7"));
    EXPECT_EQ(Sprite(headOnly, "head"), "head/head_1");
}

}  // namespace
}  // namespace game
