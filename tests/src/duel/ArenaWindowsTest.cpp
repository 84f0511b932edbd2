/*
 * Exercises the arena selection window, the give-up window and the match reward window against a
 * fake server and a frame driver. A window is instantiated from its template, its inputs are put
 * in place, and only then is it entered; the tests step frames to chosen moments of the animations
 * and read positions, alpha, text and sprites. The outcome tests pass their inputs through static
 * fields of Config, so those must be set before the window opens. Dialogs and screens that open in
 * response are looked up through the window manager, while the window under test is reached by the
 * pointer its fixture keeps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/EntryCondom.h"
#include "src/duel/arena/EntryView.h"
#include "src/duel/arena/SelectEntryWindow.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/duel/match/MatchWindow.h"
#include "src/duel/online/PvpGiveupWindow.h"
#include "src/duel/online/PvpRewardWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/startup/starter.h"
#include "tests/src/duel/DuelSceneFixture.h"
#include "tests/support/UiDriver.h"
#include "tests/support/WindowAccess.h"

using namespace game;
using namespace duel_test;
using testing_support::FakeGameServer;
using testing_support::UiDriver;

namespace {

using Reply = FakeGameServer::Reply;

using testing_support::Ui;

// A window that has no name of its own, made from its template under the normal layer and entered as the
// window manager would enter it.
template <class W>
W* ShowUnnamed(const char* path) {
    auto templ = engine::Resources::Load<engine::Template>(path);
    EXPECT_NE(templ, nullptr) << path;
    // EXPECT_NE records the failure but does not stop, and a function that returns a value cannot
    // use ASSERT_*. The null return passes the failure on to the caller, whose own ASSERT_NE ends
    // the test.
    if (!templ) return nullptr;
    engine::GameObject* normal = engine::GameObject::Find("uiroot/normal");
    engine::GameObject* object = templ->Instantiate(normal);
    W* window = object->GetComponent<W>();
    EXPECT_NE(window, nullptr) << path;
    // The window is handed back before Enter() has run, so a caller can still set fields such as
    // entryData, and has to call Enter() itself.
    return window;
}

// Shared ground for the arena and outcome tests: English terms, a logged-in user "u42" and a purse
// of 500 coins. A failed ASSERT in SetUp keeps the test body from running.
class ArenaWindowsTest : public DuelSceneTest {
protected:
    void SetUp() override {
        DuelSceneTest::SetUp();
        auto& terms = engine::LocalizationTable::Instance();
        ASSERT_EQ(terms.LoadFromResource(starter::kLocalizationResource), "");
        ASSERT_TRUE(terms.SetCurrentLanguage("English"));
        UserData::GetInstance().user_id = "u42";
        // 500 coins cover the fees of arenas 1 and 2 (200 and 400) but not that of arena 3 (600);
        // the tap test depends on this split.
        UserData::GetInstance().SetCoin(500, true);
        HttpNetWork::isLogin = true;
    }
    // Builds unlocked arenas with ids from 1 and a fee of 200 times the id, so Arenas(4) charges
    // 200, 400, 600 and 800.
    static EntryCondom Arenas(int count) {
        std::vector<EntryData> arenas;
        for (int id = 1; id <= count; ++id) {
            EntryData entry;
            entry.id = id;
            entry.fee = 200 * id;
            entry.is_unlock = true;
            arenas.push_back(entry);
        }
        return EntryCondom("200", "true", arenas);
    }
    // Gives the window's object only once its entry has finished and it accepts input, otherwise
    // nullptr. It therefore serves both as a wait condition and as the lookup before a click,
    // which a window still entering could ignore.
    static engine::GameObject* Ready(UIWindowName name) {
        BaseWindow* w = Ui().GetWindow(name);
        return w && w->CurState() == UIWindowState::DidEnter && w->Interactable() ? w->GetGameObject() : nullptr;
    }
};

// ---- The arena selection window.

class SelectEntryWindowTest : public ArenaWindowsTest {
protected:
    SelectEntryWindow* Open(int arenas = 4) {
        window = ShowUnnamed<SelectEntryWindow>("UIWindow/SelectEntryWindow");
        if (!window) return nullptr;
        // The records go in before Enter(), because the tests expect the carousel to be filled by
        // the time the entry ends.
        window->entryData = Arenas(arenas);
        window->Enter();
        return window;
    }
    bool Entered() const {
        return FrameDriver::RunUntil([&] { return window->CurState() == UIWindowState::DidEnter; }, 120);
    }
    EntryView* View() const { return window->View(); }
    engine::RectTransform* Card(size_t i) const {
        return View()->Cells()[i]->GetGameObject()->GetComponent<engine::RectTransform>();
    }
    engine::RectTransform* Back() const {
        return UiDriver::Find(window->GetGameObject(), "BtnBack")->GetComponent<engine::RectTransform>();
    }
    // Sends the card's click message directly with the arena id, so a tap can be tested for a card
    // that is not at the front.
    static void Tap(int id) { UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ClickEntryCell, id); }
    // Runs a slide's full length plus 0.05 seconds, so that positions are read at rest and not in
    // mid-slide.
    void Settle() const { FrameDriver::RunFor(EntryView::kSlideSeconds + 0.05f); }

    SelectEntryWindow* window = nullptr;
};

TEST_F(SelectEntryWindowTest, TheEntrySlidesTheBackButtonInThenFadesTheWindowInAndFillsTheCarousel) {
    ASSERT_NE(Open(), nullptr);
    FrameDriver::Step(2);
    EXPECT_FLOAT_EQ(Back()->AnchoredPosition().x, SelectEntryWindow::kBackOffset);
    EXPECT_FLOAT_EQ(window->GetCanvasGroup()->Alpha(), 0);
    // Stops 0.05 seconds short of the back button's delay; the next run makes up the difference.
    // The two checks together pin the start of the slide from both sides.
    FrameDriver::RunFor(SelectEntryWindow::kBackDelay - 0.05f);
    EXPECT_FLOAT_EQ(Back()->AnchoredPosition().x, SelectEntryWindow::kBackOffset) << "still waiting";
    // Brings the total to kBackDelay + kFadeDelay + 0.02 seconds after the first two frames, just
    // past the point where the fade begins. The checks below therefore look for movement and a
    // direction, not for final values.
    FrameDriver::RunFor(0.05f + SelectEntryWindow::kFadeDelay + 0.02f);
    EXPECT_LT(Back()->AnchoredPosition().x, SelectEntryWindow::kBackOffset) << "sliding back";
    EXPECT_GT(window->GetCanvasGroup()->Alpha(), 0) << "fading in";
    EXPECT_FALSE(window->Interactable());
    auto* carousel = View()->GetGameObject()->GetComponent<engine::CanvasGroup>();
    EXPECT_FLOAT_EQ(carousel->Alpha(), 0) << "the carousel waits for the entry's end";
    ASSERT_TRUE(Entered());
    EXPECT_TRUE(window->Interactable());
    EXPECT_FLOAT_EQ(Back()->AnchoredPosition().x, 0);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(View()->Cells()[i]->Data()->id, static_cast<int>(i) + 1);
        // Cards lie 800 units apart, so the four stand at 0, 800, 1600 and 2400; the front one has
        // full scale and the others 0.85.
        EXPECT_FLOAT_EQ(Card(i)->AnchoredPosition().x, 800.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(Card(i)->AnchoredPosition().y, -602);
        EXPECT_FLOAT_EQ(Card(i)->GetTransform().LocalScale().x, i == 0 ? 1 : 0.85f);
    }
    EXPECT_FALSE(View()->Cells()[4]->GetGameObject()->ActiveSelf()) << "a card without a record hides";
    // The carousel's own fade begins only after the window's entry, so it needs this extra run
    // before its alpha can be 1.
    FrameDriver::RunFor(EntryView::kFadeSeconds + 0.05f);
    EXPECT_FLOAT_EQ(carousel->Alpha(), 1);
}

TEST_F(SelectEntryWindowTest, SlidesStopAtBothEndsWhereTheButtonsHideAndADragSlidesOnce) {
    ASSERT_NE(Open(3), nullptr);
    ASSERT_TRUE(Entered());
    engine::GameObject* left = UiDriver::Find(window->GetGameObject(), "view/LeftBtn");
    engine::GameObject* right = UiDriver::Find(window->GetGameObject(), "view/RightBtn");
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_TRUE(right->ActiveSelf());
    // Move(+1) shifts the cards to the right, towards the one before the front card. At index 0
    // there is none, so no slide may start.
    View()->Move(+1);
    EXPECT_FALSE(View()->Moving()) << "nothing before the first card";

    struct Step {
        const char* how;
        int front;
        bool leftShown, rightShown;
    };
    engine::PointerEventData drag;
    // Plays a drag as one begin event and one move event per unit: dragBy(-40) sends 40 moves,
    // from x = 499 down to 460. A slide must come from the whole gesture and not from each move
    // past the threshold.
    auto dragBy = [&](float dx) {
        drag.position = {500, 900};
        View()->OnBeginDrag(drag);
        for (float x = 1; x <= std::abs(dx); ++x) {
            drag.position.x = 500 + (dx < 0 ? -x : x);
            View()->OnDrag(drag);
        }
        Settle();
    };
    // A failed ASSERT in here leaves only this lambda, so the checks in the loop below still run
    // and report under the row's trace.
    auto act = [&](const std::string& how) {
        if (how == "right button") {
            ASSERT_TRUE(UiDriver::Click(window->GetGameObject(), "view/RightBtn"));
        }
        if (how == "left button") {
            ASSERT_TRUE(UiDriver::Click(window->GetGameObject(), "view/LeftBtn"));
        }
        if (how == "drag left 40") dragBy(-40);
        if (how == "drag right 4") dragBy(4);
        if (how == "drag right 5") dragBy(5);
        Settle();
    };
    // The rows build on one another: the button goes from 0 to 1, the first drag to 2, and the
    // second stays at 2 because that is the last card. A drag of 4 units is too short, one of 5
    // slides back to 1, and the left button returns to 0. Reordering the rows changes the expected
    // indices.
    for (const Step& s : {Step{"right button", 1, true, true}, Step{"drag left 40", 2, true, false},
                          Step{"drag left 40", 2, true, false}, Step{"drag right 4", 2, true, false},
                          Step{"drag right 5", 1, true, true}, Step{"left button", 0, false, true}}) {
        SCOPED_TRACE(s.how);
        act(s.how);
        EXPECT_EQ(View()->CurrentIndex(), s.front);
        EXPECT_EQ(left->ActiveSelf(), s.leftShown);
        EXPECT_EQ(right->ActiveSelf(), s.rightShown);
        for (size_t i = 0; i < 3; ++i) {
            // Positions are relative to the front card: with card 1 in front the three stand at
            // -800, 0 and 800.
            EXPECT_FLOAT_EQ(Card(i)->AnchoredPosition().x, 800.0f * (static_cast<float>(i) - static_cast<float>(s.front)));
            EXPECT_FLOAT_EQ(Card(i)->GetTransform().LocalScale().x, static_cast<int>(i) == s.front ? 1 : 0.85f);
        }
    }
}

TEST_F(SelectEntryWindowTest, ATapWithTheFeeOpensOnePaidMatchAndOneWithoutItTheCoinPrompt) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered());
    Tap(3);  // 600 coins
    // The chosen arena is recorded even though its fee of 600 exceeds the 500 coins; what the
    // missing coins prevent is the match window.
    EXPECT_EQ(Config::pvpEntry, 3);
    ASSERT_NE(Config::curEntry, nullptr);
    EXPECT_EQ(Config::curEntry->id, 3);
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Ui().IsWindowInShowing(UIWindowName::GotoCoinShop); }, 60));
    EXPECT_EQ(Ui().GetWindow(UIWindowName::Match), nullptr);
    // Clears the coin prompt so that the following taps start without a dialog on screen.
    Ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);

    // Both taps arrive with no frame between them. The first can be paid (400 of 500 coins) and
    // starts the entry; the second must not replace the arena or open another match, although its
    // fee of 200 would be covered too.
    Tap(2);  // 400 coins
    Tap(1);
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Ui().GetWindow(UIWindowName::Match) != nullptr; }, 60));
    auto* match = dynamic_cast<MatchWindow*>(Ui().GetWindow(UIWindowName::Match));
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(match->FreeMatch);
    EXPECT_EQ(Config::pvpEntry, 2) << "the second tap was ignored";
    EXPECT_FALSE(window->Interactable());
    // Pause and Resume stand for leaving the window and coming back. Without the reset on resume,
    // the guard that swallowed the second tap would go on blocking taps.
    window->Pause();
    window->Resume();
    EXPECT_FALSE(window->Entering()) << "a resume takes taps again";
}

TEST_F(SelectEntryWindowTest, ItsOwnDownloadResendsTwiceThenOffersRetryAndWithoutANetworkAsksForALogin) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered());
    // Three failures are exactly what the first request and its two resends use up, so the prompt
    // has to come after the third.
    server.QueueReplies("match/info", {Reply::Status(500), Reply::Status(500), Reply::Status(500)});
    window->RequestEntryInfo();
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Ready(UIWindowName::TipsDoubleButton) != nullptr; }, 8000));
    EXPECT_EQ(server.RequestsTo("match/info").size(), 3u) << "the download and two resends";
    // The resend counter is back at zero when the prompt appears, so a retry does not inherit the
    // attempts already used.
    EXPECT_EQ(window->tryTime, 0);
    engine::GameObject* tips = Ready(UIWindowName::TipsDoubleButton);
    EXPECT_EQ(UiDriver::ReadText(tips, "Bg/leftButton/leftButtonTxt"), engine::LocalizationTable::Instance().Translate("Retry"));

    nlohmann::json list = nlohmann::json::array();
    // Six records differ from the four the window opened with. That lets the wait below tell the
    // new list from the old one, and makes the sixth card, hidden until now, show that the
    // carousel was refilled.
    for (int id = 1; id <= 6; ++id) list.push_back({{"id", id}, {"fee", 10}, {"is_unlock", true}});
    server.SetReply("match/info", Reply::Ok(list));
    ASSERT_TRUE(UiDriver::Click(tips, "Bg/leftButton"));
    ASSERT_TRUE(FrameDriver::PumpUntil([&] { return window->entryData && window->entryData->data.size() == 6; }, 5000));
    EXPECT_TRUE(View()->Cells()[5]->GetGameObject()->ActiveSelf()) << "the carousel filled again";

    Ui().CloseAllWindow(false, true);
    FrameDriver::Step(2);
    // The recorder has to exist before the button is clicked, or the login message could pass
    // unseen.
    BusRecorder relogin({Msg::Msg_ReLogin});
    HttpNetWork::isConnect = false;
    server.SetReply("match/info", Reply::Status(500));
    // Earlier steps already made requests to this address, so the check counts from here. With
    // isConnect false, one failed request leads straight to the login prompt.
    const size_t before = server.RequestsTo("match/info").size();
    window->RequestEntryInfo();
    ASSERT_TRUE(FrameDriver::PumpUntil([] { return Ready(UIWindowName::TipsSingleButton) != nullptr; }, 5000));
    EXPECT_EQ(server.RequestsTo("match/info").size(), before + 1) << "no resend without a network";
    engine::GameObject* lost = Ready(UIWindowName::TipsSingleButton);
    EXPECT_EQ(UiDriver::ReadText(lost, "Bg/contentTxt"), "Lose connection,please login!");
    ASSERT_TRUE(UiDriver::Click(lost, "Bg/Button"));
    EXPECT_TRUE(FrameDriver::RunUntil([&] { return relogin.Count() == 1; }, 60));
    // The flag is static and outlives this test, so it is set back for the tests that follow.
    HttpNetWork::isConnect = true;
}

TEST_F(SelectEntryWindowTest, BackOpensTheHomeScreenOnItsMatchTab) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Entered());
    ASSERT_TRUE(UiDriver::Click(window->GetGameObject(), "BtnBack"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Ready(UIWindowName::Home) != nullptr; }, 200));
    // Adds up the back button's slide, the fade delay and the fade, with 0.1 seconds to spare. The
    // exit ends in the state the entry began from: button at its offset, alpha at zero.
    FrameDriver::RunFor(SelectEntryWindow::kBackSlideSeconds + SelectEntryWindow::kFadeDelay +
                        SelectEntryWindow::kFadeSeconds + 0.1f);
    EXPECT_FLOAT_EQ(Back()->AnchoredPosition().x, SelectEntryWindow::kBackOffset);
    EXPECT_FLOAT_EQ(window->GetCanvasGroup()->Alpha(), 0);
    EXPECT_NE(Ui().GetWindow(UIWindowName::Home)->GetGameObject()->FindChild("MatchPage"), nullptr);
    EXPECT_TRUE(Ui().GetWindow(UIWindowName::Home)->GetGameObject()->FindChild("MatchPage")->ActiveSelf());
}

// ---- The give-up and match reward windows.

class OutcomeWindowsTest : public ArenaWindowsTest {
protected:
    // The base SetUp comes first because the lines after it write through Config::curEntry and
    // Config::resData, which must already point to something. The fee of 1250 makes the prize both
    // players' stakes, 2 * 1250, shown as "2,500".
    void SetUp() override {
        ArenaWindowsTest::SetUp();
        Config::curEntry->fee = 1250;
        Config::pvpEntry = 2;
        Config::resData->data.opp_info.name = "Robin";
        // Starts with the eight-byte PNG signature followed by filler, enough for a picture that
        // is only carried along and not decoded by these checks.
        Config::player2Tex = std::make_shared<const std::string>(std::string("\x89PNG\r\n\x1a\n", 8) + "head");
    }
    template <class W>
    W* Open(const char* path) {
        W* w = ShowUnnamed<W>(path);
        if (!w) return nullptr;
        // Kept for Read() and the path lookups, and replaced at each Open(); after a test destroys
        // this object, root must not be used until the next Open().
        root = w->GetGameObject();
        w->Enter();
        return w;
    }
    // The frame limit is part of the check: the default of 400 leaves room for a slide, while the
    // lost-match test passes 60 to prove that the entry does not wait for one.
    bool EnteredBy(BaseWindow* w, int frames = 400) const {
        return FrameDriver::RunUntil([w] { return w->CurState() == UIWindowState::DidEnter; }, frames);
    }
    std::string Read(const char* path) const { return WindowParts{root}.Read(path); }
    engine::GameObject* root = nullptr;
};

TEST_F(OutcomeWindowsTest, TheGiveUpWindowShowsTheOpponentsPrizeAndTakesTheUploadAnswer) {
    PvpGiveupWindow* window = Open<PvpGiveupWindow>("UIWindow/PvpGiveupWindow");
    ASSERT_NE(window, nullptr);
    FrameDriver::Step();
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Ui().IsWindowInShowing(UIWindowName::Waiting); }, 30));
    FrameDriver::Step();
    EXPECT_EQ(fakes->analytics.progressionEvents.back(), "fail:arena_2");
    EXPECT_EQ(Read("oppCoin"), "2,500");
    EXPECT_EQ(Read("selfCoin"), "");
    EXPECT_EQ(Read("oppName"), "Robin");
    EXPECT_EQ(WindowParts{root}.At<engine::Image>("oppHead")->Sprite(),
              std::string(UserData::kDownloadedHeadSprite) + Config::kOppHeadKey);
    auto* opp = WindowParts{root}.At<engine::RectTransform>("oppBg");
    // The starting position is read from the template instead of being written down, so the test
    // survives a change of layout.
    const float startX = opp->AnchoredPosition().x;
    EXPECT_FLOAT_EQ(WindowParts{root}.At<engine::RectTransform>("backTrans")->GetTransform().LocalScale().x, 0);
    FrameDriver::RunFor(PvpGiveupWindow::kSlideDelay - 0.05f);
    EXPECT_FLOAT_EQ(opp->AnchoredPosition().x, startX) << "the slide waits";
    // Completes the delay and then the panel's slide, with 0.05 seconds to spare, so the panel
    // must have arrived at x = 0.
    FrameDriver::RunFor(0.05f + PvpOutcomeWindow::kPanelSlideSeconds + 0.05f);
    EXPECT_FLOAT_EQ(opp->AnchoredPosition().x, 0);
    EXPECT_EQ(opp->GetGameObject()->SiblingIndex(), static_cast<int>(root->ChildCount()) - 1) << "in front";
    EXPECT_FALSE(window->Interactable());
    ASSERT_TRUE(EnteredBy(window));
    EXPECT_TRUE(window->Interactable());
    EXPECT_FLOAT_EQ(WindowParts{root}.At<engine::RectTransform>("backTrans")->GetTransform().LocalScale().x, 1);

    window->BackPress();
    FrameDriver::Step(2);
    EXPECT_EQ(window->CurState(), UIWindowState::DidEnter) << "the back key does nothing";

    struct Case {
        const char* name;
        NetResponse response;
        bool uploaded;
        const char* dialog;
    };
    // A transport error shows a general text, a refusal shows the message carried by the response,
    // and an accepted upload shows no dialog and sets the flag.
    const Case cases[] = {
        {"transport error", NetResponse(true, "", "", true), false, "Upload result failed!"},
        {"refused", NetResponse(true, "Match not found", R"({"code":"404"})", false), false, "Match not found"},
        {"accepted", NetResponse(false, "", R"({"code":"200","success":"true"})", false), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so that the flag reflects this answer alone.
        window->uploaded = false;
        window->OnUpload(c.response);
        EXPECT_EQ(window->uploaded, c.uploaded);
        FrameDriver::Step(2);
        if (c.dialog) {
            ASSERT_TRUE(FrameDriver::RunUntil([] { return Ready(UIWindowName::TipsSingleButton) != nullptr; }, 60));
            EXPECT_EQ(UiDriver::ReadText(Ready(UIWindowName::TipsSingleButton), "Bg/contentTxt"),
                      engine::LocalizationTable::Instance().Translate(c.dialog));
            // The dialog is closed at once, because the accepted row expects none and would
            // otherwise find the one left by the row before.
            Ui().Close(UIWindowName::TipsSingleButton, false, true);
            FrameDriver::Step(2);
        } else {
            EXPECT_FALSE(Ui().IsWindowInShowing(UIWindowName::TipsSingleButton));
        }
    }

    // The on-screen button leaves for the loading screen, whereas the back key above left the
    // window as it was.
    ASSERT_TRUE(UiDriver::Click(root, "backTrans"));
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Ui().IsWindowInShowing(UIWindowName::Loading); }, 60));
}

TEST_F(OutcomeWindowsTest, TheRewardCardFollowsTheBoxQualityAndAFullSlotOffersTheQuickOpen) {
    struct Case {
        int quality;
        int count;
        const char* card;
        bool full;
    };
    Config::Player1WonSet = 2;
    Config::Player2WonSet = 0;
    // Qualities 1, 2 and 3 map to green, blue and yellow, and both 4 and 11 give red. A count of 3
    // still leaves room, while 4 means full, which is the row that shows fullObj and enables the
    // button.
    for (const Case& c : {Case{1, 1, "reward/card_green", false}, Case{2, 3, "reward/card_blue", false},
                          Case{3, 4, "reward/card_yellow", true}, Case{11, 0, "reward/card_red", false},
                          Case{4, 0, "reward/card_red", false}}) {
        SCOPED_TRACE(c.quality);
        PvpRewardData reward;
        reward.box_quality = c.quality;
        reward.box_count = c.count;
        Config::rewardData = reward;
        PvpRewardWindow* window = Open<PvpRewardWindow>("UIWindow/PvpRewardWindow");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(EnteredBy(window));
        EXPECT_TRUE(window->selfWin);
        EXPECT_EQ(WindowParts{root}.At<engine::Image>("cardTrans/card")->Sprite(), c.card);
        EXPECT_EQ(WindowParts{root}.Shown("fullObj"), c.full);
        EXPECT_EQ(WindowParts{root}.At<engine::Button>("packBtn")->Interactable(), c.full);
        EXPECT_EQ(Read("selfCoin"), "2,500");
        EXPECT_EQ(Read("oppCoin"), "");
        EXPECT_FLOAT_EQ(WindowParts{root}.At<engine::RectTransform>("cardTrans")->AnchoredPosition().y, 0);
        if (c.full) {
            // The click takes the offer away and disables the button, so it cannot be used twice;
            // Msg_EnableQuikOpen then restores both.
            ASSERT_TRUE(UiDriver::Click(root, "packBtn"));
            EXPECT_FALSE(WindowParts{root}.Shown("fullObj"));
            EXPECT_FALSE(WindowParts{root}.At<engine::Button>("packBtn")->Interactable());
            Send(Msg::Msg_EnableQuikOpen);
            EXPECT_TRUE(WindowParts{root}.Shown("fullObj"));
            EXPECT_TRUE(WindowParts{root}.At<engine::Button>("packBtn")->Interactable());
            Ui().CloseAllWindow(false, true);
        }
        // These windows are made outside the window manager, so the test removes each one itself
        // before the next row opens another.
        engine::World::Instance().DestroyImmediate(root);
        FrameDriver::Step();
    }
}

TEST_F(OutcomeWindowsTest, ALostMatchPutsThePrizeOnTheOpponentsSideWithoutWaitingForTheSlide) {
    // One set against two makes the player the loser, so the prize moves to the opponent's side.
    Config::Player1WonSet = 1;
    Config::Player2WonSet = 2;
    PvpRewardData reward;
    reward.box_quality = 2;
    Config::rewardData = reward;
    PvpRewardWindow* window = Open<PvpRewardWindow>("UIWindow/PvpRewardWindow");
    ASSERT_NE(window, nullptr);
    // The entry finishes within 60 frames while the opponent's panel is still short of x = 0,
    // which the position check below confirms.
    ASSERT_TRUE(EnteredBy(window, 60)) << "the back button's growth only";
    EXPECT_FALSE(window->selfWin);
    EXPECT_EQ(Read("oppCoin"), "2,500");
    EXPECT_EQ(Read("selfCoin"), "");
    EXPECT_NE(WindowParts{root}.At<engine::RectTransform>("oppBg")->AnchoredPosition().x, 0) << "still sliding";
    window->BackPress();
    EXPECT_TRUE(FrameDriver::RunUntil([] { return Ui().IsWindowInShowing(UIWindowName::Loading); }, 60))
        << "the back key acts as back";
}

}  // namespace
