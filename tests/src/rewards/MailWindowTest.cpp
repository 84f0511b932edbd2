/*
 * Tests the inbox, the single mail window and the link check, with the windows talking to a
 * loopback server. A test puts mails on the server or straight into DataCache, opens a window,
 * presses its buttons and compares requests, cached mails, drawn rows, dialogs and bus messages.
 * Both windows work on the same state: DataCache holds the mails and the ids waiting to be
 * reported as read, UserData the balance. Replies arrive some frames after a click, so a test
 * waits for the request or the window before it reads a result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/net/BackgroundDownload.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/bridge/LinkCheck.h"
#include "src/rewards/gifts/GetRewardWindow.h"
#include "src/rewards/mail/GiftWindow.h"
#include "src/rewards/mail/InboxCell.h"
#include "src/rewards/mail/SingleEmailWindow.h"
#include "src/shell/bus/MessageDefine.h"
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

// have_attachment follows from `rewards`, so the two can't contradict each other. The id becomes
// the last digit of the date, so it should be one digit from 1 to 9: "5" gives 2026-12-05.
nlohmann::json Mail(const std::string& id, bool read, nlohmann::json rewards = nlohmann::json::array()) {
    return {{"id", id},           {"title", "Title " + id}, {"have_read", read},
            {"have_attachment", !rewards.empty()},          {"have_link", false},
            {"link_type", 0},     {"link_show", ""},        {"link_url", ""},
            {"send_date", "2026-12-0" + id}, {"expiry_date", 7}, {"sender", "Team"},
            {"content", "Hello " + id},      {"rewards", rewards}};
}

// Gives a list with one entry, the form `rewards` has in a mail.
nlohmann::json Coins(int count) { return nlohmann::json::array({{{"item_id", 800}, {"count", count}}}); }

// The translated text of the refusal code 16 the tests use.
constexpr const char* kRefusedText = "Error:Can not claim the chest";

// The mail window over the top bar on the loopback server, with the real sync service, logged in as "me"
// with 500 cash and 1000 coins, and the equipment table of the reward windows.
class MailWindowTest : public lobby_test::LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        engine::GameObject::Create("BackgroundDownload")->AddComponent<BackgroundDownload>();
        GameData& data = GameData::GetInstance();
        // Item 101 is needed by the collecting test, where the reward with id 10105 ends up as
        // owned item 101.
        data.ItemData = {{101, {101, "bow_101", EquipQuality::Rare, 10, 0}}};
        data.OwnItemDic.clear();
        UserData::GetInstance().SetCoin(1000, true);
        // The terms are translated to themselves, so a dialog shows the very text a test compares.
        auto& table = engine::LocalizationTable::Instance();
        for (const char* term : {"OK", "Network error: Failed to delete", "Network error: Failed to receive"})
            table.SetTranslation(term, "English", term);
        // Closing the inbox after an unread mail was opened sends this request, so it has an
        // answer in tests that aren't about it.
        server.SetReply("email/read", Reply::Ok(nullptr));
        // The recorder is given the messages it listens to; a test that counts another one has to
        // add it here.
        bus = std::make_unique<BusRecorder>(std::vector<std::string>{
            MessageDefine::Msg_UpdateInboxDot, MessageDefine::Msg_EmailDelete, MessageDefine::Msg_HomeShowPage,
            MessageDefine::Msg_Jump2Wheel, MessageDefine::Msg_EmailReward});
    }
    // The recorder goes first, while the lobby it was set up on still stands.
    void TearDown() override {
        bus.reset();
        LobbyTest::TearDown();
    }

    // The mail window entered with `mails` on the server and their rows drawn.
    // A braced list of one mail is that mail itself, not a list of one.
    static nlohmann::json List(const nlohmann::json& mails) {
        return mails.is_object() ? nlohmann::json::array({mails}) : mails;
    }
    bool OpenInbox(const nlohmann::json& mails) {
        server.SetReply("email/info", Reply::Ok({{"list", List(mails)}}));
        // Requests add up over a test, so a second opening must wait for a count above the present
        // one, or the earlier fetch would satisfy it.
        const size_t before = server.RequestsTo("email/info").size();
        if (!Open(UIWindowName::Email)) return false;
        // The request alone proves little, as its reply comes later. The "waiting" sign going away
        // shows that the reply has been handled.
        return Settle([&] {
            return server.RequestsTo("email/info").size() > before && Panel() && !ActiveAt(Gift(), "waiting");
        });
    }
    // The Email window has to exist, because its root is used without a check.
    static engine::GameObject* Gift() { return Root(UIWindowName::Email)->FindChild("Bg/gift"); }
    static GiftWindow* Panel() { return Gift() ? Gift()->GetComponent<GiftWindow>() : nullptr; }
    // Cells whose object is gone are skipped and the order is kept. Tests call this anew after a
    // change instead of holding on to row pointers.
    static std::vector<InboxCell*> Rows() {
        std::vector<InboxCell*> rows;
        for (const auto& cell : Panel()->cells())
            if (cell.Get()) rows.push_back(cell.Get());
        return rows;
    }
    // The cached list must have been filled before, by a fetch or SetInbox, as the optional is
    // dereferenced directly.
    static std::vector<std::string> CachedIds() {
        std::vector<std::string> ids;
        for (const EmailCellData& mail : DataCache::Instance().inboxData->list) ids.push_back(mail.id);
        return ids;
    }
    // Null when the window doesn't exist; tests call it after waiting until the window has been
    // entered.
    static SingleEmailWindow* Single() {
        return dynamic_cast<SingleEmailWindow*>(ui().GetWindow(UIWindowName::SingleEmail));
    }
    // Opens the single mail window on `mail` as its row would.
    static bool OpenSingle(const EmailCellData& mail) {
        // The callback keeps its own copy of the mail and hands it over through EData, which is
        // how the window learns what to show.
        ui().Show(UIWindowName::SingleEmail, true, [mail](BaseWindow* window) {
            dynamic_cast<SingleEmailWindow*>(window)->EData = mail;
        });
        return FrameDriver::RunUntil([] { return Entered(UIWindowName::SingleEmail); });
    }
    // Uses the game's own mapping, so a mail made here has the same defaults and checks as one
    // from a reply. A mapping error fails the test but still returns the data.
    static EmailCellData Read(const nlohmann::json& mail) {
        EmailCellData data;
        JsonMapper::Reader reader(mail, JsonMapper::Mode::Plain);
        data.Map(reader);
        EXPECT_TRUE(reader.Ok()) << reader.Error();
        return data;
    }
    // Replaces the cached list without a request, for tests that open the single mail without
    // fetching the inbox.
    static void SetInbox(const nlohmann::json& mails) {
        EmailListData list;
        for (const auto& mail : List(mails)) list.list.push_back(Read(mail));
        DataCache::Instance().inboxData = list;
    }

    std::unique_ptr<BusRecorder> bus;
};

// ---- The inbox.

TEST_F(MailWindowTest, ShowingFetchesTheListAndDrawsOneRowPerMail) {
    // The two mails are opposite in attachment and read state, so the icon and both markers are
    // seen in either form.
    const nlohmann::json mails = {Mail("1", false, Coins(100)), Mail("2", true)};
    ASSERT_TRUE(OpenInbox(mails));
    EXPECT_TRUE(ActiveAt(Gift(), "btnGetAll"));
    EXPECT_TRUE(ActiveAt(Gift(), "btnDeleteAll"));
    EXPECT_FALSE(ActiveAt(Gift(), "empty"));
    const std::vector<InboxCell*> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    struct Expect {
        const char* title;
        const char* date;
        bool attachment;
        const char* icon;
        bool unread;
    };
    const Expect expect[] = {{"Title 1", "2026-12-01", true, "mail/close", true},
                             {"Title 2", "2026-12-02", false, "mail/open", false}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* row = rows[i]->GetGameObject();
        EXPECT_EQ(UiDriver::ReadText(row, "title"), expect[i].title);
        EXPECT_EQ(UiDriver::ReadText(row, "date"), expect[i].date);
        EXPECT_EQ(row->FindChild("attachment")->ActiveSelf(), expect[i].attachment);
        EXPECT_EQ(SpriteAt(row, "icon"), expect[i].icon);
        EXPECT_EQ(row->FindChild("unread")->ActiveSelf(), expect[i].unread);
    }
    // Showing again rebuilds the rows from a new fetch.
    ui().Close(UIWindowName::Email, false, false);
    // Gives the closing window its frames before it is shown again.
    FrameDriver::Step(2);
    ASSERT_TRUE(OpenInbox(nlohmann::json::array()));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(ActiveAt(Gift(), "empty"));
}

TEST_F(MailWindowTest, AFailedFetchIsAskedAgainAfterASecondAndLoggedOutNothingIsAsked) {
    // The queued failure is used up by the first request; later ones get the reply set below.
    server.QueueReplies("email/info", {Reply::Status(500)});
    server.SetReply("email/info", Reply::Ok({{"list", {Mail("1", false)}}}));
    ASSERT_TRUE(Open(UIWindowName::Email));
    ASSERT_TRUE(Settle([&] { return server.RequestsTo("email/info").size() == 1; }));
    FrameDriver::SettleNetwork();
    EXPECT_TRUE(ActiveAt(Gift(), "waiting"));
    // Together with the frames already run this stays under the one-second delay, so a repeat here
    // would have come too early.
    FrameDriver::RunFor(0.8f);
    EXPECT_EQ(server.RequestsTo("email/info").size(), 1u) << "not before a second";
    ASSERT_TRUE(Settle([&] { return !ActiveAt(Gift(), "waiting"); }));
    EXPECT_EQ(server.RequestsTo("email/info").size(), 2u);
    EXPECT_EQ(Rows().size(), 1u);

    ui().Close(UIWindowName::Email, false, false);
    FrameDriver::Step(2);
    // The window opens but must not ask. The count stays at the 2 of the first half, although 1.5
    // seconds would be long enough for a repeat.
    HttpNetWork::isLogin = false;
    ASSERT_TRUE(Open(UIWindowName::Email));
    FrameDriver::RunFor(1.5f);
    FrameDriver::SettleNetwork();
    EXPECT_EQ(server.RequestsTo("email/info").size(), 2u);
    EXPECT_TRUE(ActiveAt(Gift(), "waiting"));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(MailWindowTest, OpeningRowsMarksThemReadAndHidingUploadsTheIdsOnce) {
    ASSERT_TRUE(OpenInbox({Mail("1", false), Mail("2", false), Mail("3", true)}));
    bus->Clear();
    // Opening both rows twice shows that an id is queued once, giving "1" and "2", while the dot
    // message is sent per opening: 2 rounds x 2 rows = 4.
    for (int round = 0; round < 2; ++round) {
        for (size_t i : {0u, 1u}) {
            Rows()[i]->OnClickSelf();
            ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::SingleEmail); }));
            EXPECT_EQ(Single()->EData.id, std::to_string(i + 1));
            Single()->OnClickClose();
            ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::SingleEmail); }));
        }
    }
    EXPECT_EQ(DataCache::Instance().readEmails, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(DataCache::Instance().inboxData->list[0].have_read);
    EXPECT_EQ(SpriteAt(Rows()[0]->GetGameObject(), "icon"), "mail/open");
    EXPECT_FALSE(Rows()[0]->GetGameObject()->FindChild("unread")->ActiveSelf());
    EXPECT_EQ(bus->Count(MessageDefine::Msg_UpdateInboxDot), 4u);
    // Mail 3 was read from the start, so opening the other two leaves nothing unread.
    EXPECT_EQ(DataCache::Instance().GenarateUnreadEmailNumber(), 0);

    ui().Close(UIWindowName::Email, false, false);
    // Closing the inbox sends the upload, with the queued ids joined by a comma.
    ASSERT_TRUE(Settle([&] { return server.RequestsTo("email/read").size() == 1; }));
    EXPECT_EQ(server.RequestsTo("email/read")[0].Field("read_list"), "1,2");
    // The queue empties after the request has been seen, hence a second wait. Ids left in it would
    // go out again at the next close.
    ASSERT_TRUE(Settle([] { return DataCache::Instance().readEmails.empty(); }));

    // Nothing opened this time: nothing goes out.
    FrameDriver::Step(2);
    ASSERT_TRUE(OpenInbox({Mail("1", true)}));
    ui().Close(UIWindowName::Email, false, false);
    FrameDriver::SettleNetwork();
    EXPECT_EQ(server.RequestsTo("email/read").size(), 1u);
}

// The read state doesn't matter for deleting: read mail 1 and unread mail 3 both go, and mail 2
// stays because of its attachment.
TEST_F(MailWindowTest, DeleteAllRemovesOnlyMailsWithoutAttachmentOnceTheServerAgrees) {
    struct Case {
        const char* name;
        Reply reply;
        bool removed;
        std::vector<std::string> dialog;  // after "Continue"
    };
    const Case cases[] = {
        {"refused", Refused("16"), false, {kRefusedText, "OK"}},
        {"transport failure", Reply::Status(500), false, {"Network error: Failed to delete", "Retry", "Cancel"}},
        {"accepted", Reply::Ok(nullptr), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so windows and dialogs left by the previous case are closed
        // first.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        ASSERT_TRUE(OpenInbox({Mail("1", true), Mail("2", false, Coins(50)), Mail("3", false)}));
        server.SetReply("email/delete", c.reply);
        bus->Clear();
        // The request count runs on through the cases, so each case counts from here.
        const size_t before = server.RequestsTo("email/delete").size();
        log.Clear();
        Panel()->OnClickDeleteAll();
        EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
                  (std::vector<std::string>{
                      "After this mail is deleted, it can't be recovered. Are you sure you want to delete it?",
                      "Cancel", "Continue"}));
        // Nothing may be sent before the player confirms; the right button is "Continue".
        PressDialog(UIWindowName::TipsDoubleButton, "Bg/rightButton");
        ASSERT_TRUE(Answered("email/delete", before + 1));
        EXPECT_EQ(server.RequestsTo("email/delete").back().Field("delete_list"), "1,3");
        EXPECT_TRUE(log.Contains("删除邮件请求： 1,3"));
        FrameDriver::Step(3);
        const std::vector<std::string> kept = c.removed ? std::vector<std::string>{"2"} : std::vector<std::string>{"1", "2", "3"};
        EXPECT_EQ(CachedIds(), kept);
        EXPECT_EQ(Rows().size(), c.removed ? 1u : 3u);
        // Two removed mails give two delete messages but a single dot update, and a failed request
        // sends neither.
        EXPECT_EQ(bus->Count(MessageDefine::Msg_EmailDelete), c.removed ? 2u : 0u);
        EXPECT_EQ(bus->Count(MessageDefine::Msg_UpdateInboxDot), c.removed ? 1u : 0u);
        // The number of texts tells the dialogs apart: text and "OK" is the single button, text
        // with "Retry" and "Cancel" the double one.
        if (c.dialog.size() == 2) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), c.dialog);
        } else if (c.dialog.size() == 3) {
            EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton), c.dialog);
            // The new reply has to be in place before "Retry", the left button, is pressed, or the
            // repeated request would fail like the first.
            server.SetReply("email/delete", Reply::Ok(nullptr));
            PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
            ASSERT_TRUE(Answered("email/delete", before + 2));
            EXPECT_EQ(server.RequestsTo("email/delete").back().Field("delete_list"), "1,3") << "the same ids";
            FrameDriver::Step(3);
            EXPECT_EQ(CachedIds(), std::vector<std::string>{"2"});
        }
    }
}

// The first inbox has no attachment to collect and the second no mail without one, so both buttons
// answer with a note and ask the server nothing.
TEST_F(MailWindowTest, EmptyListsAnswerBothButtonsWithTheirNotes) {
    ASSERT_TRUE(OpenInbox({Mail("1", true)}));
    Panel()->OnClickGetAll();
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), (std::vector<std::string>{"no_mail_reward", "OK"}));
    PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
    ui().Close(UIWindowName::Email, false, false);
    FrameDriver::Step(2);
    ASSERT_TRUE(OpenInbox({Mail("2", false, Coins(5))}));
    Panel()->OnClickDeleteAll();
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), (std::vector<std::string>{"no_mail_delete", "OK"}));
    PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
    // A request sent late would slip past the zero check if the network weren't settled first.
    FrameDriver::SettleNetwork();
    EXPECT_EQ(server.RequestsTo("email/delete").size() + server.RequestsTo("email/receive").size(), 0u);
}

TEST_F(MailWindowTest, CollectAllSumsTheAttachmentsAndCreditsThemOnce) {
    ASSERT_TRUE(OpenInbox({Mail("1", false, Coins(100)), Mail("2", true), Mail("3", false, Coins(100)),
                           Mail("4", false, Coins(100))}));
    // The three attempts below meet these answers in order: refused, failed, then the standing
    // success reply.
    server.QueueReplies("email/receive", {Refused("16"), Reply::Status(500)});
    // 1300 is the starting 1000 plus three attachments of 100, so the server's balance agrees with
    // the reward shown.
    server.SetReply("email/receive", Reply::Ok({{"current_coin", 1300}, {"current_cash", 500}}));
    UserData& user = UserData::GetInstance();

    // Refused: its text, nothing changes.
    Panel()->OnClickGetAll();
    ASSERT_TRUE(Answered("email/receive", 1));
    EXPECT_EQ(server.RequestsTo("email/receive")[0].Field("receive_list"), "1,3,4");
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), (std::vector<std::string>{kRefusedText, "OK"}));
    PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
    EXPECT_EQ(user.GetCoin(), 1000);

    // Lost: "Retry" takes the ids anew and succeeds.
    Panel()->OnClickGetAll();
    ASSERT_TRUE(Answered("email/receive", 2));
    EXPECT_EQ(DialogTexts(UIWindowName::TipsDoubleButton),
              (std::vector<std::string>{"Network error: Failed to receive", "Retry", "Cancel"}));
    EXPECT_EQ(user.GetCoin(), 1000);
    // The earlier attempts logged their requests too; clearing makes the line looked for below the
    // retry's own.
    log.Clear();
    PressDialog(UIWindowName::TipsDoubleButton, "Bg/leftButton");
    ASSERT_TRUE(Answered("email/receive", 3));
    EXPECT_TRUE(log.Contains("领取所有邮件奖励请求： 1,3,4"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::GetReward); }));
    auto* pop = dynamic_cast<GetRewardWindow*>(ui().GetWindow(UIWindowName::GetReward));
    // Three entries with id 800 are merged into one of 300 instead of being listed one by one.
    ASSERT_EQ(pop->rewardList.size(), 1u);
    EXPECT_EQ(pop->rewardList[0].item_id, 800);
    EXPECT_EQ(pop->rewardList[0].count, 300);
    EXPECT_EQ(user.GetCoin(), 1300);
    EXPECT_TRUE(DataCache::Instance().GenarateAllRewardEmail().empty());
    EXPECT_TRUE(DataCache::Instance().readEmails.empty()) << "collected mails are not queued for the upload";
    // The loop may cover mail 2 as well, since it was read and had no attachment from the start.
    for (InboxCell* row : Rows()) {
        EXPECT_FALSE(row->GetGameObject()->FindChild("attachment")->ActiveSelf()) << row->data.id;
        EXPECT_EQ(SpriteAt(row->GetGameObject(), "icon"), "mail/open") << row->data.id;
    }
}

// ---- The single mail.

TEST_F(MailWindowTest, SingleMailShowsItsFieldsAndALinkOnlyWithHaveLink) {
    nlohmann::json mail = Mail("5", false, nlohmann::json::array({{{"item_id", 800}, {"count", 100}},
                                                                   {{"item_id", 900}, {"count", 5}},
                                                                   {{"item_id", 10105}, {"count", 2}}}));
    // The link's text and target are filled while have_link stays false, so the flag must be what
    // hides it.
    mail["link_url"] = "shop";
    mail["link_show"] = "Go to the shop";
    SetInbox({mail});
    ASSERT_TRUE(OpenSingle(Read(mail)));
    engine::GameObject* root = Root(UIWindowName::SingleEmail);
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/sender"), "Team");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/title"), "Title 5");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/sendDate"), "2026-12-05");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/expireDate"), "7");
    EXPECT_EQ(UiDriver::ReadText(root, "Bg/content"), "Hello 5");
    EXPECT_FALSE(ActiveAt(root, "Bg/link")) << "have_link is false";
    // An uncollected attachment offers the collect button in place of the delete button.
    EXPECT_TRUE(ActiveAt(root, "Bg/btnGet"));
    EXPECT_FALSE(ActiveAt(root, "Bg/btnDelete"));
    EXPECT_EQ(root->FindChild("Bg/rewardRoot")->ChildCount(), 3u);
}

TEST_F(MailWindowTest, TheUnderlineHoldsTheLinksWidthInUnderscoresHalvesToEven) {
    struct Case {
        const char* show;
        int linkSize;  // the underline's own size is 40
        size_t underscores;
    };
    // "__" at 50 is 2.5 underscores of 40 wide; seven at 20 are 3.5; one at 40 is 1.
    const Case cases[] = {{"__", 50, 2}, {"_______", 20, 4}, {"_", 40, 1}, {"_", 20, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.show);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        nlohmann::json mail = Mail("6", true);
        mail["have_link"] = true;
        mail["link_show"] = c.show;
        mail["link_url"] = "contact_us";
        SetInbox({mail});
        // The font sizes are set while the window is being shown, before it has entered, so that
        // its underline is worked out from them. Capturing by reference works because the loop
        // body waits for the window before its locals end.
        ui().Show(UIWindowName::SingleEmail, true, [&](BaseWindow* window) {
            dynamic_cast<SingleEmailWindow*>(window)->EData = Read(mail);
            engine::GameObject* link = window->GetGameObject()->FindChild("Bg/link");
            link->GetComponent<engine::Text>()->SetFontSize(c.linkSize);
            link->FindChild("underline")->GetComponent<engine::Text>()->SetFontSize(40);
        });
        ASSERT_TRUE(FrameDriver::RunUntil([] { return Entered(UIWindowName::SingleEmail); }));
        engine::GameObject* root = Root(UIWindowName::SingleEmail);
        ASSERT_TRUE(ActiveAt(root, "Bg/link"));
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/link"), c.show);
        // The count is characters x link size / 40, rounded. One character at 20 gives 0.5, which
        // halves-to-even would turn into 0, yet the last case expects 1: the underline keeps at
        // least one underscore.
        EXPECT_EQ(UiDriver::ReadText(root, "Bg/link/underline"), std::string(c.underscores, '_'));
    }
}

// The type picks the route: 0 goes to a place in the game by name, 1 hands a web address to the
// link opener, and 2 leads nowhere even with a valid address.
TEST_F(MailWindowTest, LinksLeadToTheirPlacesAndWebLinksOpenOnlyHttpAndHttps) {
    struct Case {
        int type;
        const char* url;
        std::string bus;     // the message sent, "" for none
        bool contact;
        const char* opened;  // what reached the link opener
        bool closes;
    };
    // An upper-case scheme is accepted and passed on unchanged, while a tab inside the host is
    // refused. An unhandled place name such as "gold_mine" does nothing and leaves the mail open.
    const Case cases[] = {
        {0, "shop", "Msg_HomeShowPage", false, nullptr, true},
        {0, "contact_us", "", true, nullptr, true},
        {0, "lucky_wheel", "Msg_Jump2Wheel:lucky_wheel", false, nullptr, true},
        {0, "super_wheel", "Msg_Jump2Wheel:super_wheel", false, nullptr, true},
        {0, "gold_mine", "", false, nullptr, false},
        {1, "https://example.com/news", "", false, "https://example.com/news", false},
        {1, "HTTP://example.com/", "", false, "HTTP://example.com/", false},
        {1, "javascript:alert(1)", "", false, nullptr, false},
        {1, "file:///etc/passwd", "", false, nullptr, false},
        {1, "intent://x#Intent;end", "", false, nullptr, false},
        {1, "https://exa\tmple.com/", "", false, nullptr, false},
        {2, "https://example.com/", "", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The inbox lies under the mail so that the end of the loop can tell which links close it
        // too.
        ASSERT_TRUE(Open(UIWindowName::Email));
        nlohmann::json mail = Mail("7", true);
        mail["have_link"] = true;
        mail["link_type"] = c.type;
        mail["link_url"] = c.url;
        mail["link_show"] = "Tap";
        SetInbox({mail});
        ASSERT_TRUE(OpenSingle(Read(mail)));
        bus->Clear();
        // Addresses opened by the previous case would otherwise still be in the list.
        fakes->links.opened.clear();
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SingleEmail), "Bg/link"));
        // Leaves time for windows to close or open, so that the checks below see the final state.
        FrameDriver::RunFor(0.6f);
        // The recorder also hears messages such as the inbox dot, so just the two that change the
        // place are kept.
        std::vector<std::string> sent;
        for (const std::string& entry : bus->Entries())
            if (entry.rfind("Msg_HomeShowPage", 0) == 0 || entry.rfind("Msg_Jump2Wheel", 0) == 0) sent.push_back(entry);
        // A recorded entry can carry its payload after the name; for the wheels the expected text
        // includes it, which tells the two wheels apart.
        EXPECT_EQ(sent.empty() ? "" : sent[0].substr(0, c.bus.size()), c.bus);
        EXPECT_EQ(Showing(UIWindowName::Contact), c.contact);
        const std::vector<std::string> opened = c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
        EXPECT_EQ(fakes->links.opened, opened);
        EXPECT_EQ(Showing(UIWindowName::SingleEmail), !c.closes);
        // Going to the shop closes the inbox as well, whereas the contact and wheel links take
        // away just the mail.
        EXPECT_EQ(Showing(UIWindowName::Email), c.bus != "Msg_HomeShowPage");
    }
}

TEST_F(MailWindowTest, CollectingOneMailCreditsItOnceAndFliesTheRewardsInTurn) {
    const nlohmann::json mail = Mail("8", false, nlohmann::json::array({{{"item_id", 800}, {"count", 100}},
                                                                         {{"item_id", 900}, {"count", 5}},
                                                                         {{"item_id", 10105}, {"count", 2}}}));
    // Mail 8 is put first because the row check further down looks at index 0.
    ASSERT_TRUE(OpenInbox({mail, Mail("9", false)}));
    server.QueueReplies("email/receive", {Refused("16")});
    // The new balances are the old ones plus this mail: 1000 + 100 coins and 500 + 5 cash.
    server.SetReply("email/receive", Reply::Ok({{"current_coin", 1100}, {"current_cash", 505}}));
    UserData& user = UserData::GetInstance();
    ASSERT_TRUE(OpenSingle(Read(mail)));

    // Another window's pop-up ending while nothing runs changes nothing.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RewardAnimOver);
    FrameDriver::Step(2);
    EXPECT_FALSE(Showing(UIWindowName::AddCurrency));

    // Refused: its text, nothing credited.
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SingleEmail), "Bg/btnGet"));
    ASSERT_TRUE(Answered("email/receive", 1));
    EXPECT_EQ(server.RequestsTo("email/receive")[0].Field("receive_list"), "8");
    EXPECT_EQ(DialogTexts(UIWindowName::TipsSingleButton), (std::vector<std::string>{kRefusedText, "OK"}));
    PressDialog(UIWindowName::TipsSingleButton, "Bg/Button");
    EXPECT_EQ(user.GetCoin(), 1000);

    // Drops what the refused attempt logged and sent, so the checks below concern the accepted
    // one.
    log.Clear();
    bus->Clear();
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SingleEmail), "Bg/btnGet"));
    ASSERT_TRUE(Answered("email/receive", 2));
    FrameDriver::Step(2);
    // The credit is already there while the pop-ups have still to run, so it doesn't depend on
    // their finishing.
    EXPECT_EQ(user.GetCoin(), 1100);
    EXPECT_EQ(user.GetCash(), 505);
    // The count tells whether the item has an entry, not how many cards the player holds: the
    // reward was for 2.
    EXPECT_EQ(GameData::GetInstance().OwnItemDic.count(101), 1u) << "the card is owned";
    EXPECT_FALSE(log.Contains("no equipment credit is installed"));
    EXPECT_EQ(bus->Values<std::string>(MessageDefine::Msg_EmailReward), std::vector<std::string>{"8"});
    engine::GameObject* root = Root(UIWindowName::SingleEmail);
    // With nothing left to collect, the mail offers deletion instead.
    EXPECT_TRUE(ActiveAt(root, "Bg/btnDelete"));
    EXPECT_FALSE(ActiveAt(root, "Bg/btnGet"));
    // The inbox redrew the row.
    EXPECT_FALSE(Rows()[0]->GetGameObject()->FindChild("attachment")->ActiveSelf());

    // The pop-ups, each after the previous one has closed.
    const std::vector<UIWindowName> order = {UIWindowName::AddCurrency, UIWindowName::AddCurrency,
                                             UIWindowName::GetItem};
    // Coins and cash both use AddCurrency, so that window comes twice in a row before the item's
    // own.
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Settle([&] { return Entered(order[i]); }));
        // At the last step the currency pop-up must be gone, which shows that the windows don't
        // overlap.
        if (i == 2) {
            EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
        }
        // Nothing is pressed here: the pop-up closes by itself, and the limit of 900 leaves room
        // for its animation.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return !Showing(order[i]); }, 900));
        FrameDriver::Step(2);
    }
    EXPECT_FALSE(Single()->isRewarding());

    // Collected already in the cache: nothing more is credited.
    Single()->OnClickGet();
    ASSERT_TRUE(Answered("email/receive", 3));
    FrameDriver::Step(3);
    EXPECT_EQ(user.GetCoin(), 1100);
    EXPECT_FALSE(Showing(UIWindowName::AddCurrency));
}

TEST_F(MailWindowTest, DeletingOneMailRemovesItOnlyWhenTheServerAgrees) {
    struct Case {
        const char* name;
        Reply reply;
        bool removed;
        UIWindowName dialog;
        std::vector<std::string> texts;
    };
    // The refused case ends at a plain note, the lost one offers a retry, and the accepted one
    // shows no dialog, which None stands for.
    const Case cases[] = {
        {"refused", Refused("16"), false, UIWindowName::TipsSingleButton, {kRefusedText, "OK"}},
        {"lost", Reply::Status(500), false, UIWindowName::TipsDoubleButton,
         {"Network error: Failed to delete", "Retry", "Cancel"}},
        {"accepted", Reply::Ok(nullptr), true, UIWindowName::None, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        // The mail has no attachment, so its delete button is on show; mail 3 is there to survive
        // the deletion.
        const nlohmann::json mail = Mail("4", true);
        ASSERT_TRUE(OpenInbox({Mail("3", true), mail}));
        server.SetReply("email/delete", c.reply);
        const size_t before = server.RequestsTo("email/delete").size();
        ASSERT_TRUE(OpenSingle(Read(mail)));
        ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::SingleEmail), "Bg/btnDelete"));
        ASSERT_TRUE(Answered("email/delete", before + 1));
        EXPECT_EQ(server.RequestsTo("email/delete").back().Field("delete_list"), "4");
        FrameDriver::Step(3);
        if (c.dialog != UIWindowName::None) {
            EXPECT_EQ(DialogTexts(c.dialog), c.texts);
        }
        const std::vector<std::string> kept = c.removed ? std::vector<std::string>{"3"} : std::vector<std::string>{"3", "4"};
        EXPECT_EQ(CachedIds(), kept);
        EXPECT_EQ(Rows().size(), c.removed ? 1u : 2u);
        // After a successful deletion the wait is for the window to close. In the other two cases
        // it must still be open, so the condition holds at once.
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Showing(UIWindowName::SingleEmail) != c.removed; }));
    }
}

// The same address can pass for one caller and fail for another: the market link is refused with
// http and https but accepted with https and market, where plain http fails in turn.
TEST(MailLinkCheckTest, EachCallerNamesItsSchemes) {
    // Besides foreign schemes the table covers an upper-case scheme, which passes, and a space in
    // the host and an empty address, which don't.
    const std::pair<const char*, bool> web[] = {
        {"http://example.com/a", true}, {"HTTPS://example.com/", true}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},  {"data:text/html,x", false},    {"intent://x#Intent;end", false},
        {"http://exa mple.com/", false}, {"market://details?id=a", false}, {"", false},
    };
    for (const auto& [url, ok] : web) EXPECT_EQ(IsOpenableLink(url, {"http", "https"}), ok) << url;
    EXPECT_TRUE(IsOpenableLink("market://details?id=a", {"https", "market"}));
    EXPECT_FALSE(IsOpenableLink("http://example.com/", {"https", "market"}));
}

}  // namespace
}  // namespace game
