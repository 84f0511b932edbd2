/*
 * Drives the flag picker through simulated taps against a scripted server and checks what the
 * player sees, what is sent and what the stored player data becomes. A test prepares nation, free
 * count, price, cash or the looked-up country in shared singletons, scripts the answer to
 * country/replace, opens the window, taps a cell and then the choose button. State that decides
 * how the window opens has to be in place before OpenFlag. Results are read from the scene tree,
 * UserData, recorded bus messages and the server's request list, which keeps growing through a
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTable.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/home/profile/FlagUpdater.h"
#include "src/home/profile/FlagWindow.h"
#include "src/home/profile/SingleFlag.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/startup/starter.h"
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
using nlohmann::json;

// The badge needs an Image component, because the pointer is used directly.
std::string BadgeSprite(engine::GameObject* badge) { return badge->GetComponent<engine::Image>()->Sprite(); }

// The reply of an accepted change.
Reply Changed(const std::string& code, int count, int cost, int64_t cash = 400, int64_t coin = 900) {
    // The figures are the values after the change, not differences: a reply with cash 380 leaves
    // the player with 380. In the same way count and cost replace the stored free count and the
    // next price.
    return Reply::Ok({{"coin", coin}, {"cash", cash}, {"country", {{"name", code}, {"count", count}, {"cost", cost}}}});
}

// The flag window over the real layout and sprite catalogue; the player "me" of the lobby fixture is from
// Japan with one free change left.
class FlagWindowTest : public lobby_test::LobbyTest {
protected:
    // The base set-up runs first, so that the nation, free count and price written here are the
    // ones a test starts with.
    void SetUp() override {
        LobbyTest::SetUp();
        // The tests compare catalogue names such as game_flag/JP, so a failed load stops here: a
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(engine::SpriteTable::LoadCatalogue(starter::kSpriteCatalogue), "");
        // The system language takes part in choosing the picture for the TW cell, so it starts
        // from a fixed value.
        engine::Application::SetSystemLanguage("English");
        UserData& user = UserData::GetInstance();
        user.SetNation("JP");
        user.FreeNationCount = 1;
        user.ChangeNationCost = 100;
    }

    // Shows the window and runs frames until it has been entered, so the caller can tap at once.
    // With firstRun the callback sets HideClose on the very instance being shown. Returns null if
    // the window is not entered in time or is of another type, which is why callers assert on the
    // result.
    FlagWindow* OpenFlag(bool firstRun = false) {
        ui().Show(UIWindowName::Flag, true, [firstRun](BaseWindow* window) {
            if (auto* flags = dynamic_cast<FlagWindow*>(window); flags && firstRun) flags->HideClose = true;
        });
        if (!FrameDriver::RunUntil([] { return Entered(UIWindowName::Flag); })) return nullptr;
        return dynamic_cast<FlagWindow*>(ui().GetWindow(UIWindowName::Flag));
    }
    static engine::GameObject* Window() { return Root(UIWindowName::Flag); }
    // Cells are found by object name, which can differ from the code they send: the cell named TW
    // carries the nation TPE. Gives null when no object has that name.
    static SingleFlag* Cell(const char* code) {
        engine::GameObject* cell = Window()->FindChild(std::string("Bg/root/") + code);
        return cell ? cell->GetComponent<SingleFlag>() : nullptr;
    }
    // Reports that the click could be made, not that it selected anything: a second tap on an
    // already selected cell also has to return true.
    static bool Tap(const char* code) { return UiDriver::Click(Window(), std::string("Bg/root/") + code); }
    static bool ChooseEnabled() {
        return Window()->FindChild("Bg/btnChoose")->GetComponent<engine::Button>()->Interactable();
    }
    static std::string BigFlag() { return SpriteAt(Window(), "Bg/flag"); }
    // Collects the country field of every country/replace request received so far in the test.
    // Nothing is cleared between steps, so later checks expect running totals, and an empty list
    // means that no earlier step sent a change either.
    std::vector<std::string> SentCodes() {
        std::vector<std::string> codes;
        for (const FakeGameServer::Request& r : server.RequestsTo("country/replace")) codes.push_back(r.Field("country"));
        return codes;
    }
};

// Each row opens a new window over another pair of stored nation and looked-up country. A stored
// nation wins over the lookup: JP stays selected although the lookup says US, and choose stays off
// because nothing would change.
TEST_F(FlagWindowTest, InitSelectsTheNationOrThePlatformCountry) {
    struct Case {
        const char* nation;
        const char* platform;  // the address lookup's country
        const char* selected;  // nullptr: no cell
        bool choose;
        const char* big;
    };
    // The last row shows that an unknown stored nation is not replaced by the lookup: XX with US
    // selects no cell, leaves choose off and shows the AC flag.
    const Case cases[] = {
        {"JP", "US", "JP", false, "game_flag/JP"},
        {"", "FR", "FR", true, "game_flag/FR"},
        {"null", "", "US", true, "game_flag/US"},  // the platform gives none: "US"
        {"", "TW", nullptr, true, "game_flag/TW"},  // used as it comes: no cell is "TW"
        {"XX", "US", nullptr, false, "game_flag/AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nation) + " / " + c.platform);
        // The selection is settled as the window opens, so the previous row's window has to be
        // gone before the new state is written and the next window shown.
        ui().CloseAllWindow(false, true);
        FrameDriver::Step(2);
        UserData::GetInstance().SetNation(c.nation);
        // Assigning a new record gives IPData a value before its country is written through it,
        // and drops whatever the previous row left there.
        DataCache::Instance().IPData = IpData{};
        DataCache::Instance().IPData->country = c.platform;
        ASSERT_NE(OpenFlag(), nullptr);
        // All cells are walked instead of looking up just the expected one, so a second
        // highlighted cell is caught too. In each cell the frame object has to agree with
        // IsSelect().
        int selected = 0;
        engine::GameObject* cells = Window()->FindChild("Bg/root");
        for (size_t i = 0; i < cells->ChildCount(); ++i) {
            engine::GameObject* cell = cells->Child(i);
            SingleFlag* flag = cell->GetComponent<SingleFlag>();
            ASSERT_NE(flag, nullptr);
            EXPECT_EQ(ActiveAt(cell, "frame"), flag->IsSelect()) << cell->Name();
            if (flag->IsSelect()) {
                ++selected;
                EXPECT_EQ(cell->Name(), c.selected);
            }
        }
        EXPECT_EQ(selected, c.selected ? 1 : 0);
        EXPECT_EQ(ChooseEnabled(), c.choose);
        EXPECT_EQ(BigFlag(), c.big);
        EXPECT_TRUE(ActiveAt(Window(), "Bg/flag"));
        EXPECT_TRUE(ActiveAt(Window(), "btnClose"));
    }
}

// Selection moves as in a radio group, one cell on and the former one off. Choose depends on the
// stored nation JP, not on whether a tap happened: it turns on at FR and off again back at JP.
TEST_F(FlagWindowTest, TapsSelectOneCellAndEnableChooseOnlyForAnotherNation) {
    ASSERT_NE(OpenFlag(), nullptr);
    ASSERT_TRUE(Tap("FR"));
    EXPECT_TRUE(Cell("FR")->IsSelect());
    EXPECT_FALSE(Cell("JP")->IsSelect());
    EXPECT_TRUE(ChooseEnabled());
    EXPECT_EQ(BigFlag(), "game_flag/FR");
    ASSERT_TRUE(Tap("FR"));
    EXPECT_TRUE(Cell("FR")->IsSelect()) << "the selected cell does nothing";
    ASSERT_TRUE(Tap("JP"));
    EXPECT_FALSE(ChooseEnabled()) << "the player's own nation";
    EXPECT_FALSE(Cell("FR")->IsSelect());
    EXPECT_EQ(BigFlag(), "game_flag/JP");
}

// The code sent and the picture shown are separate matters. The cell carries TPE in every row,
// while the TPEFlag object and the big flag follow the looked-up country and the system language.
TEST_F(FlagWindowTest, TheTaiwanCellIsSentAsTpeAndShownByCountryAndLanguage) {
    struct Case {
        const char* country;
        const char* language;
        bool tpe;
    };
    // Either condition is enough alone: CN with English gives the TPE picture, and so does US with
    // Chinese. US or TW with English meets neither and keeps the TW picture.
    const Case cases[] = {
        {"CN", "English", true},  {"HK", "English", true},  {"MAC", "English", true},
        {"MO", "English", true},  {"US", "Chinese", true},  {"US", "ChineseSimplified", true},
        {"US", "English", false}, {"TW", "English", false},
    };
    server.SetReply("country/replace", Changed("TPE", 0, 100));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " " + c.language);
        ui().CloseAllWindow(false, true);  // a new instance: the cell reads the rule on its first frame
        FrameDriver::Step(2);
        // With JP as the player's own nation, the tap on TW is a real change.
        UserData::GetInstance().SetNation("JP");
        UserData::GetInstance().FreeNationCount = 1;
        DataCache::Instance().IPData = IpData{};
        DataCache::Instance().IPData->country = c.country;
        engine::Application::SetSystemLanguage(c.language);
        ASSERT_NE(OpenFlag(), nullptr);
        EXPECT_EQ(Cell("TW")->nation, "TPE");
        EXPECT_EQ(ActiveAt(Cell("TW")->GetGameObject(), "TPEFlag"), c.tpe);
        EXPECT_EQ(SpriteAt(Window(), "Bg/root/TW"), "game_flag/TW") << "the cell keeps its own picture";
        ASSERT_TRUE(Tap("TW"));
        EXPECT_EQ(BigFlag(), c.tpe ? "game_flag/TPE" : "game_flag/TW");
    }
    // The window of the last row, TW with English, is still open: it shows game_flag/TW, and yet
    // TPE has to go out. One free change is left, so no price question comes in between.
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([this] { return !SentCodes().empty(); }));
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"TPE"});
}

// Follows the whole free path from tap to redrawn badge. The reply differs from the set-up, with
// cost 150 against 100 and free count 0 against 1, so the checks pass only if the reply was
// applied.
TEST_F(FlagWindowTest, AFreeChangeAppliesTheReplyAndRedrawsEveryFlag) {
    engine::GameObject* badge = engine::GameObject::Create("badge");
    badge->AddComponent<engine::Image>();
    badge->AddComponent<FlagUpdater>();
    // One frame lets the badge draw the stored nation, which gives a known picture to compare with
    // after the change.
    FrameDriver::Step();
    EXPECT_EQ(BadgeSprite(badge), "game_flag/JP");

    ASSERT_NE(OpenFlag(), nullptr);
    server.SetReply("country/replace", Changed("FR", 0, 150, 480, 920));
    // Recording starts before the tap and exactly one effect is expected at the end, so neither
    // the tap nor the choose button may post an effect of its own.
    BusRecorder sound({MessageDefine::PLAY_EFFECT});
    ASSERT_TRUE(Tap("FR"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    // The window closes as the last visible step of an accepted change, so waiting for it gives
    // the reply time to arrive before the data is checked.
    ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::Flag); }));
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"FR"});
    const UserData& user = UserData::GetInstance();
    EXPECT_EQ(user.GetNation(), "FR");
    EXPECT_EQ(user.GetCash(), 480);
    EXPECT_EQ(user.GetCoin(), 920);
    EXPECT_EQ(user.FreeNationCount, 0);
    EXPECT_EQ(user.ChangeNationCost, 150);
    EXPECT_EQ(BadgeSprite(badge), "game_flag/FR");
    ASSERT_EQ(sound.Values<MicData>().size(), 1u);
    EXPECT_EQ(sound.Values<MicData>()[0].path, "reset_success");
    EXPECT_FALSE(sound.Values<MicData>()[0].loop);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));

    // No frame is run between setting the nation and reading the badge, so the redraw has to come
    // from the change itself.
    UserData::GetInstance().SetNation("");
    EXPECT_EQ(BadgeSprite(badge), "game_flag/AC");
    UserData::GetInstance().SetNation("QQ");
    EXPECT_EQ(BadgeSprite(badge), "") << "no picture, no fallback";
}

// With no free change left, choose first asks with the price taken from ChangeNationCost. The
// rounds below answer that question with Cancel, with Continue on too little cash, with Continue
// on enough, and with Cancel once more.
TEST_F(FlagWindowTest, APaidChangeAsksFirstAndShortCashOpensTheCashShop) {
    UserData& user = UserData::GetInstance();
    user.FreeNationCount = 0;
    user.ChangeNationCost = 120;
    server.SetReply("country/replace", Changed("FR", 0, 120, 380));
    ASSERT_NE(OpenFlag(), nullptr);
    ASSERT_TRUE(Tap("FR"));

    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    EXPECT_EQ(DialogText(UIWindowName::ChangeNationSure, "Bg/price"), "120");
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ChangeNationSure), "Bg/btnCancel"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::ChangeNationSure); }));
    // Half a second of frames gives an unwanted request time to reach the server; a check made
    // right after Cancel could pass too early.
    FrameDriver::RunFor(0.5f);
    EXPECT_TRUE(SentCodes().empty()) << "Cancel sends nothing";

    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ChangeNationSure); }));
    // Cash drops to 119 while the question for 120 is already open, one short of the price. The
    // shop can therefore only open if cash is compared when Continue is pressed.
    user.SetCash(119, true);
    BusRecorder shop({MessageDefine::Msg_HomeShowPage});
    // gotoPage is static and keeps its value, so it is set to another page first; otherwise a
    // leftover Cash would satisfy the check below.
    CoinShopWindow::gotoPage = ShopPageEnum::Normal;
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ChangeNationSure), "Bg/btnContinue"));
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return shop.Count() == 1; }));
    EXPECT_EQ(shop.Values<HomePageEnum>(), std::vector<HomePageEnum>{HomePageEnum::Shop});
    EXPECT_EQ(CoinShopWindow::gotoPage, ShopPageEnum::Cash);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Flag); })) << "the flags close";
    EXPECT_TRUE(SentCodes().empty());

    // The rounds so far sent nothing, so the single FR expected here is this round's request. The
    // 380 in the reply is 500 less the price of 120.
    user.SetCash(500, true);
    ASSERT_NE(OpenFlag(), nullptr);
    ASSERT_TRUE(Tap("FR"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ChangeNationSure); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ChangeNationSure), "Bg/btnContinue"));
    ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::Flag); }));
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"FR"});
    EXPECT_EQ(user.GetCash(), 380);

    // Another paid change later: Cancel after that earlier Continue runs nothing.
    user.SetNation("JP");
    ASSERT_NE(OpenFlag(), nullptr);
    ASSERT_TRUE(Tap("DE"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ChangeNationSure); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ChangeNationSure), "Bg/btnCancel"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::ChangeNationSure); }));
    FrameDriver::RunFor(0.5f);
    // The one request is the FR of the round before; a DE sent by mistake would make it two.
    EXPECT_EQ(SentCodes().size(), 1u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_TRUE(Showing(UIWindowName::Flag));
}

// A change that may have been charged is never sent again blind: the balances are asked first.
TEST_F(FlagWindowTest, ALostChangeIsNotResentAndRetryWhichTestsTheFreeCountAgainComesOnlyIfItDidNotLand) {
    ASSERT_NE(OpenFlag(), nullptr);
    UserData& user = UserData::GetInstance();
    // A status 500 leaves open whether the change went through. The balance answer repeats the
    // coin and cash the player already has, so nothing was taken and Retry may be offered.
    server.SetReply("country/replace", Reply::Status(500));
    server.SetReply("reward/freeCoin/info",
                    Reply::Ok({{"current_coin", user.GetCoin()}, {"current_cash", user.GetCash()}}));
    ASSERT_TRUE(Tap("FR"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_FALSE(DialogText(UIWindowName::TipsDoubleButton, "Bg/contentTxt").empty());
    EXPECT_EQ(SentCodes().size(), 1u) << "no silent resend";
    EXPECT_EQ(server.RequestsTo("reward/freeCoin/info").size(), 1u);
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton/leftButtonTxt"), "Retry");
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsDoubleButton), "Bg/rightButton/rightButtonTxt"), "Cancel");

    // Taking the free change away while the dialog is open shows which step Retry repeats: a bare
    // resend would add a second request, whereas going through choose again brings up the price
    // question and leaves the count at 1.
    user.FreeNationCount = 0;  // Retry runs the choose step again
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsDoubleButton), "Bg/leftButton"));
    EXPECT_TRUE(Settle([] { return Entered(UIWindowName::ChangeNationSure); }));
    EXPECT_EQ(SentCodes().size(), 1u);

    // A paid change whose reply is lost but whose price was taken has landed: the nation is the new one.
    UIManager::Instance()->CloseAllWindow();
    FrameDriver::Step(2);
    user.SetNation("JP");
    user.SetCash(500, true);
    // The balance answer now gives 380 cash against the 500 stored. This drop is what tells that
    // the change landed, so DE becomes the nation although country/replace still fails.
    server.SetReply("reward/freeCoin/info", Reply::Ok({{"current_coin", user.GetCoin()}, {"current_cash", 380}}));
    ASSERT_NE(OpenFlag(), nullptr);
    ASSERT_TRUE(Tap("DE"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::ChangeNationSure); }));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::ChangeNationSure), "Bg/btnContinue"));
    ASSERT_TRUE(Settle([] { return !Showing(UIWindowName::Flag); }));
    // The total is the earlier FR plus one DE: the balance check settles the lost reply without
    // another send.
    EXPECT_EQ(SentCodes().size(), 2u);
    EXPECT_EQ(user.GetCash(), 380);
    EXPECT_EQ(user.GetNation(), "DE");
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
}

TEST_F(FlagWindowTest, WithoutTheNetworkTheLoginIsOfferedAsWritten) {
    ASSERT_NE(OpenFlag(), nullptr);
    // The table gives Continue a different text, so a button that still reads Continue shows that
    // its label is not looked up.
    engine::LocalizationTable::Instance().SetTranslation("Continue", "English", "Weiter");
    server.SetReply("country/replace", Reply::Status(500));
    ASSERT_TRUE(Tap("FR"));
    // The flag goes down only after the window is open. The request is still made once, and the
    // flag decides how its failure is shown: a login dialog instead of Retry.
    HttpNetWork::isConnect = false;
    BusRecorder relogin({MessageDefine::Msg_ReLogin});
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    EXPECT_EQ(DialogText(UIWindowName::TipsSingleButton, "Bg/contentTxt"), "Lose connection,please login!");
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"), "Continue");
    EXPECT_EQ(SentCodes().size(), 1u) << "no resend without the network";
    EXPECT_FALSE(Showing(UIWindowName::Waiting));
    ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::TipsSingleButton), "Bg/Button"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count() == 1; }));
}

// A refusal arrives as a regular reply whose body reports no success, unlike the failed status in
// the tests above. Nothing of the player may change: FR stays selected in the window while the
// nation is still JP and the free change is still there.
TEST_F(FlagWindowTest, ARefusalShowsItsTextAndKeepsTheSelection) {
    ASSERT_NE(OpenFlag(), nullptr);
    server.SetReply("country/replace", Reply::Json(R"({"code":"600","success":"false"})"));
    ASSERT_TRUE(Tap("FR"));
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([] { return Entered(UIWindowName::TipsSingleButton); }));
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::TipsSingleButton), "Bg/Button/ButtonTxt"), "Continue");
    EXPECT_TRUE(Showing(UIWindowName::Flag));
    EXPECT_TRUE(Cell("FR")->IsSelect());
    EXPECT_EQ(UserData::GetInstance().GetNation(), "JP");
    EXPECT_EQ(UserData::GetInstance().FreeNationCount, 1);
}

TEST_F(FlagWindowTest, TheFirstRunStartsTheTutorialOnlyAfterAChange) {
    engine::GameObject* scene = engine::GameObject::Create("Scene");
    // The test supplies the current scene itself, because the last check expects the new scene
    // controller to be a child of exactly this transform.
    ManagerScene::CurScene = &scene->GetTransform();
    UserData::GetInstance().SetNation("");
    BusRecorder menu({MessageDefine::CLOSE_MENU});

    // Closed by a re-login: every window goes, nothing starts, and the instance is an ordinary one later.
    FlagWindow* flags = OpenFlag(true);
    ASSERT_NE(flags, nullptr);
    EXPECT_FALSE(ActiveAt(Window(), "btnClose"));
    EXPECT_TRUE(ChooseEnabled()) << "the platform's country can be confirmed at once";
    Back();
    EXPECT_TRUE(Entered(UIWindowName::Flag)) << "the back key does nothing";
    // The second argument is false here, where other tests pass true to get a new instance. The
    // window object is kept, so flags can still be read below to see HideClose back at false.
    ui().CloseAllWindow(false, false);
    FrameDriver::Step(2);
    EXPECT_TRUE(menu.Empty());
    EXPECT_FALSE(flags->HideClose);
    ASSERT_NE(OpenFlag(), nullptr);
    EXPECT_TRUE(ActiveAt(Window(), "btnClose"));
    // On an ordinary opening the back key does close the window, and leaving without a change must
    // not post CLOSE_MENU.
    Back();
    ASSERT_TRUE(FrameDriver::RunUntil([] { return !Showing(UIWindowName::Flag); }));
    EXPECT_TRUE(menu.Empty());

    // A change: the window closes, and only then the lobby goes and the tutorial comes.
    server.SetReply("country/replace", Changed("US", 0, 100));
    ASSERT_NE(OpenFlag(true), nullptr);
    // No cell is tapped first, so the US that is sent is the selection the window made by itself
    // on opening.
    ASSERT_TRUE(UiDriver::Click(Window(), "Bg/btnChoose"));
    ASSERT_TRUE(Settle([&] { return menu.Count() == 1; }));
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"US"});
    EXPECT_FALSE(Showing(UIWindowName::Flag));
    // Either state will do, since the loading screen may still be on its way in when CLOSE_MENU
    // arrives.
    EXPECT_TRUE(ui().IsLoading() || Showing(UIWindowName::Loading));
    engine::GameObject* controller = ManagerScene::CurSceneController.Get();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetTransform().Parent(), &scene->GetTransform());
}

}  // namespace
}  // namespace game
