/*
 * Drives the duel's overlays through real frames and checks what a player would see: the warning
 * window's flash and countdown, the emoji picker, and the emoji bubble. A test opens or builds an
 * overlay, calls it or clicks it, lets FrameDriver advance the clock, then reads the scene objects
 * by path or the messages caught on the bus. Most waits stop a little before a deadline and then
 * step a little past it, so both sides of the moment are checked. The time scale is global state
 * that some tests change, and both fixtures put it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/battle/hud/Emoji.h"
#include "src/duel/online/EmojiWindow.h"
#include "src/shell/bus/MessageDefine.h"
#include "tests/src/shell/ShellUiFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/UiDriver.h"

using namespace game;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

namespace Msg = MessageDefine;

// Fixture for the window-based overlays. It opens them through the real window manager, so the
// tests look parts up under the window's root instead of building them.
class DuelOverlaysTest : public shell_test::ShellUiTest {
protected:
    // The time scale outlives a test, so a scale of 0.5 left behind would slow the timings of
    // whichever test runs next.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        ShellUiTest::TearDown();
    }

    // The overlay as a match window opens it: kept from the setup callback and hidden at once.
    WarningWindow* OpenWarning() {
        // Stays null when the window has another type, which is why each caller asserts the result
        // before using it. The callback writes through a reference to this local, so it has to run
        // before OpenWarning returns.
        WarningWindow* kept = nullptr;
        ui().Show(UIWindowName::Warning, false, [&kept](BaseWindow* w) {
            kept = dynamic_cast<WarningWindow*>(w);
            if (kept) kept->HideImg();
        });
        Step();
        return kept;
    }
    // Looks the part up afresh on each call. It has to find hidden parts as well, because tests
    // read the alpha and the countdown text after the warning is hidden.
    engine::GameObject* Part(const char* path) { return UiDriver::Find(Root(UIWindowName::Warning), path); }
    // A part that does not exist counts as not shown, so a false result alone does not prove the
    // path is right. Pair it with a true result for the same path elsewhere.
    bool Shown(const char* path) {
        engine::GameObject* o = Part(path);
        return o && o->ActiveInHierarchy();
    }
    // Needs the warning window open and its image present, as nothing is checked for null here.
    float WarnAlpha() { return Part("warnImg")->GetComponent<engine::Image>()->GetColor().a; }
};

// ---- The warning overlay.

TEST_F(DuelOverlaysTest, TheDuelFlashPulsesAndHidesItselfAfterFourPointNineSecondsOfGameTime) {
    WarningWindow* warning = OpenWarning();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(Shown("warnImg"));
    EXPECT_FALSE(Shown("hunting"));

    warning->PlayWarning();
    EXPECT_TRUE(Shown("warnImg"));
    // The three readings fall at 0.25, 0.75 and 1.25 s, which fits a pulse of one second with half
    // a second each way. A flash that rose only once would miss the second or third value.
    FrameDriver::RunFor(0.25f);
    EXPECT_NEAR(WarnAlpha(), 0.5f, 0.05f) << "rising";
    FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(WarnAlpha(), 0.5f, 0.05f) << "falling";
    FrameDriver::RunFor(0.5f);
    EXPECT_NEAR(WarnAlpha(), 0.5f, 0.05f) << "the pulse repeats";

    // Half speed: the 4.9 s are game seconds.
    engine::Time::SetTimeScale(0.5f);
    // 1.25 s have already run at full speed, so 3.65 game seconds remain, which take 7.3 s at half
    // speed. This run ends at 7.2 s, and the next 0.2 s cross the end.
    FrameDriver::RunFor(2 * (4.9f - 1.25f) - 0.1f);
    EXPECT_TRUE(Shown("warnImg"));
    EXPECT_TRUE(warning->Flashing());
    FrameDriver::RunFor(0.2f);
    EXPECT_FALSE(Shown("warnImg"));
    EXPECT_FALSE(warning->Flashing());
}

TEST_F(DuelOverlaysTest, AReleaseStopsTheDuelFlashAtOnceAndTheLateStepChangesNothing) {
    WarningWindow* warning = OpenWarning();
    ASSERT_NE(warning, nullptr);
    warning->PlayWarning();
    FrameDriver::RunFor(2.1f);  // 3 s left on the shot clock
    // Taken before the release, so the later comparison shows that no tween moved the alpha after
    // HideImg.
    const float alpha = WarnAlpha();
    warning->HideImg();
    EXPECT_FALSE(Shown("warnImg"));
    EXPECT_FALSE(warning->Flashing());
    FrameDriver::RunFor(0.3f);
    EXPECT_FLOAT_EQ(WarnAlpha(), alpha) << "the flash stopped where it stood";
    // Now 5.4 s after the start, beyond the flash's own end at 4.9 s, so a step still scheduled
    // from it would have run by here.
    FrameDriver::RunFor(3);
    EXPECT_FALSE(Shown("warnImg"));
    EXPECT_EQ(ui().IsWindowInShowing(UIWindowName::Warning), true) << "the overlay itself stays open";
}

// The text follows the remaining time rounded to the nearest whole number, with ties going to the
// even one: 1.5 shows 2, but 0.5 shows 0, where rounding halves up would show 1. The prompt has
// changed from hit to return once one second has passed.
TEST_F(DuelOverlaysTest, TheHuntingCountdownShowsWholeSecondsWithHalvesToEvenThenHides) {
    WarningWindow* warning = OpenWarning();
    ASSERT_NE(warning, nullptr);
    warning->PlayHuntingWarning(2.5f);
    EXPECT_TRUE(Shown("hunting"));
    EXPECT_TRUE(Shown("hunting/hitGO"));
    EXPECT_FALSE(Shown("hunting/returnGO"));
    struct Row {
        const char* text;  // after the frame
        bool hit, back, shown;
    };
    // Frames of 0.5 s land exactly on the halves: 2.0, 1.5, 1.0, 0.5, 0.
    const std::vector<Row> rows = {
        {"2", true, false, true}, {"2", false, true, true},  {"1", false, true, true},
        {"0", false, true, true}, {"0", false, true, false},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // One frame of exactly 0.5 s. Smaller frames could add up to slightly more or less than a
        // half and change the rounded digit.
        FrameDriver::Step(1, 0.5f);
        EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Warning), "hunting/timeGo"), rows[i].text);
        EXPECT_EQ(Shown("hunting"), rows[i].shown);
        // In the last row the parent is hidden, so both prompts are inactive whatever their own
        // state, and the row's prompt flags are not compared.
        if (!rows[i].shown) continue;
        EXPECT_EQ(Shown("hunting/hitGO"), rows[i].hit);
        EXPECT_EQ(Shown("hunting/returnGO"), rows[i].back);
    }
    EXPECT_FALSE(warning->CountdownRunning());
    EXPECT_FALSE(warning->Flashing());
}

TEST_F(DuelOverlaysTest, ASecondAttackRestartsTheCountdownAndPromptWithOneFlash) {
    WarningWindow* warning = OpenWarning();
    ASSERT_NE(warning, nullptr);
    warning->PlayHuntingWarning(2.5f);
    FrameDriver::RunFor(0.1f);
    // The baseline is read while the first flash runs, so tweens that belong to something else do
    // not matter. A second flash stacked on the first would raise the count.
    const size_t tweens = engine::TweenManager::Instance().ActiveCount();
    FrameDriver::RunFor(0.7f);
    warning->PlayHuntingWarning(2.5f);
    EXPECT_EQ(engine::TweenManager::Instance().ActiveCount(), tweens) << "the first flash is replaced";
    EXPECT_FLOAT_EQ(warning->TimeLeft(), 2.5f);
    // 1.3 s after the first attack but only 0.5 s after the second, so a switch left over from the
    // first would already show the return prompt.
    FrameDriver::RunFor(0.5f);  // past the first attack's prompt switch
    EXPECT_TRUE(Shown("hunting/hitGO"));
    FrameDriver::RunFor(0.6f);
    EXPECT_FALSE(Shown("hunting/hitGO"));
    EXPECT_TRUE(Shown("hunting/returnGO"));
    // HideImg leaves the countdown running to zero, which hides the warning again.
    warning->HideImg();
    EXPECT_TRUE(warning->CountdownRunning());
    // 2.6 s after the second attack, just over its 2.5 s, so the countdown has reached zero.
    FrameDriver::RunFor(1.5f);
    EXPECT_FALSE(warning->CountdownRunning());
    EXPECT_EQ(UiDriver::ReadText(Root(UIWindowName::Warning), "hunting/timeGo"), "0");
}

// ---- The emoji picker.

TEST_F(DuelOverlaysTest, TheFirstEmojiTapClosesThePickerAndIsTheOnlyOneSent) {
    BusRecorder bus({Msg::Msg_SendEmoji, Msg::Msg_EmojiPanelCLosed});
    // The second opening shows that the one-tap limit belongs to a single opening and does not
    // block the next.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        bus.Clear();
        ui().Show(UIWindowName::Emoji, false);
        Step();
        engine::GameObject* root = Root(UIWindowName::Emoji);
        ASSERT_NE(root, nullptr);
        // The click's own result is ignored, because the rule being checked is that nothing
        // reaches the bus during the fade-in.
        UiDriver::Click(root, "panel/Angry");
        EXPECT_TRUE(bus.Empty()) << "no touch before the fade-in has ended";
        FrameDriver::RunFor(EmojiWindow::kEnterSeconds);
        ASSERT_TRUE(UiDriver::Click(root, opening == 0 ? "panel/Laugh" : "panel/Helpless"));
        auto* picker = Window<EmojiWindow>(UIWindowName::Emoji);
        ASSERT_NE(picker, nullptr);
        // Calls the handler directly, so the picker itself has to refuse a second emoji even if
        // the button would no longer take a touch.
        picker->OnClickCool();  // the second quick tap
        EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_SendEmoji"});
        EXPECT_EQ(bus.Values<EmojiEnum>(Msg::Msg_SendEmoji),
                  std::vector<EmojiEnum>{opening == 0 ? EmojiEnum::Laugh : EmojiEnum::Helpless});
        FrameDriver::RunFor(EmojiWindow::kExitSeconds - 0.1f);
        EXPECT_EQ(bus.Count(Msg::Msg_EmojiPanelCLosed), 0u) << "only after the fade-out";
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(bus.Count(Msg::Msg_EmojiPanelCLosed), 1u);
        // One more frame after the closing message, so that the window is gone when it is looked
        // up.
        Step();
        EXPECT_EQ(ui().GetWindow(UIWindowName::Emoji), nullptr) << "destroyed at every close";
    }
}

// Both ways out must behave alike: no emoji is sent, and the closing message comes only after the
// fade-out.
TEST_F(DuelOverlaysTest, TheBackdropAndTheBackKeyCloseThePickerWithoutAnEmoji) {
    enum class Way { Backdrop, BackKey };
    for (Way way : {Way::Backdrop, Way::BackKey}) {
        SCOPED_TRACE(way == Way::Backdrop ? "backdrop" : "back key");
        BusRecorder bus({Msg::Msg_SendEmoji, Msg::Msg_EmojiPanelCLosed});
        ui().Show(UIWindowName::Emoji, false);
        // Waits past the fade-in, since the picker ignores touches until it ends.
        FrameDriver::RunFor(EmojiWindow::kEnterSeconds + 0.1f);
        if (way == Way::Backdrop) {
            ASSERT_TRUE(UiDriver::Click(Root(UIWindowName::Emoji), "black"));
        } else {
            Back();
        }
        EXPECT_TRUE(bus.Empty());
        FrameDriver::RunFor(EmojiWindow::kExitSeconds + 0.1f);
        EXPECT_EQ(bus.Entries(), std::vector<std::string>{"Msg_EmojiPanelCLosed"});
        Step();
        EXPECT_EQ(ui().GetWindow(UIWindowName::Emoji), nullptr);
    }
}

// ---- The emoji bubble.

class EmojiBubbleTest : public testing_support::GameTest {
protected:
    // Builds the bubble from bare objects without a window: a root that carries the component and
    // a child that holds the image.
    void SetUp() override {
        GameTest::SetUp();
        object = engine::GameObject::Create("selfEmoji");
        engine::GameObject* img = engine::GameObject::Create("emojiImg", object);
        image = img->AddComponent<engine::Image>();
        bubble = object->AddComponent<Emoji>();
        // Each sprite name carries its slot number, so a test can tell which slot was drawn: Fear
        // is 1, GG is 2 and Cool is 6.
        for (size_t i = 0; i < bubble->emojiSps.size(); ++i)
            bubble->emojiSps[i] = "emoji/emoji_" + std::to_string(i);
    }
    // One test sets the scale to 0, and a pause left on would freeze game time for the tests that
    // follow.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        GameTest::TearDown();
    }
    float Scale() const { return object->GetTransform().LocalScale().x; }
    bool Active() const { return object->ActiveSelf(); }

    engine::GameObject* object = nullptr;
    engine::Image* image = nullptr;
    Emoji* bubble = nullptr;
};

TEST_F(EmojiBubbleTest, ABubblePopsInHoldsFiveUnscaledSecondsAndPopsOut) {
    bubble->SetEmoji(EmojiEnum::Cool);  // before the first frame: stored, shown by it
    Step();
    EXPECT_EQ(image->Sprite(), "emoji/emoji_6");
    EXPECT_LT(Scale(), 0.5f);
    // Together with the first frame this runs slightly past the pop-in, so full scale and the
    // start of the hold can both be checked.
    FrameDriver::RunFor(Emoji::kPopSeconds);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_TRUE(bubble->Holding()) << "one pop-in, then the hold";
    // Game time stands still from here, so the hold can only end if it counts unscaled time.
    engine::Time::SetTimeScale(0);
    FrameDriver::RunFor(Emoji::kHoldSeconds - 0.1f);
    EXPECT_TRUE(bubble->Holding());
    FrameDriver::RunFor(0.2f);
    EXPECT_TRUE(bubble->PoppingOut()) << "a paused game does not hold the bubble";
    engine::Time::SetTimeScale(1);
    // The extra 0.05 s carries the pop-out past its end, where the bubble deactivates its object.
    FrameDriver::RunFor(Emoji::kPopSeconds + 0.05f);
    EXPECT_FALSE(Active());
}

TEST_F(EmojiBubbleTest, ANewEmojiRestartsTheCycleFromTheHoldOrThePopOut) {
    Step();
    // Two seconds into the hold, so a hold that was not restarted would have three seconds left
    // and end well before the check below.
    FrameDriver::RunFor(Emoji::kPopSeconds + 2);
    ASSERT_TRUE(bubble->Holding());
    bubble->SetEmoji(EmojiEnum::GG);
    EXPECT_EQ(image->Sprite(), "emoji/emoji_2");
    EXPECT_FALSE(bubble->Holding());
    FrameDriver::RunFor(Emoji::kPopSeconds + Emoji::kHoldSeconds - 0.1f);
    EXPECT_FALSE(bubble->PoppingOut()) << "up 5.3 s from the new emoji";
    FrameDriver::RunFor(0.2f);
    ASSERT_TRUE(bubble->PoppingOut());
    // Stops halfway through the pop-out, where a new emoji has to cancel it.
    FrameDriver::RunFor(Emoji::kPopSeconds / 2);
    bubble->SetEmoji(EmojiEnum::Fear);
    EXPECT_FALSE(bubble->PoppingOut());
    // Longer than the half of the pop-out that was left, so a pop-out still running would have
    // deactivated the object by now.
    FrameDriver::RunFor(Emoji::kPopSeconds + 0.05f);
    EXPECT_TRUE(Active()) << "the cancelled pop-out does not deactivate it";
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_TRUE(bubble->Holding());
    EXPECT_EQ(image->Sprite(), "emoji/emoji_1");
}

}  // namespace
