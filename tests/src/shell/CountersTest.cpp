/*
 * Checks four animated widgets by stepping game time: coins that fly to a target, a number that
 * rolls in a label, a fill bar that moves to a value, and a panel whose children fly through in
 * turn. Each fixture builds its objects in SetUp, the tests start a change and run frames, then
 * read the engine's labels, images and positions. Coin flights report over the bus, while number
 * and bar changes use a callback that must come once, and not at all when a newer change takes
 * over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/effects/FlyThroughAnim.h"
#include "src/shell/widgets/effects/UICoinAnimation.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/widgets/text/ProgressChange.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/GameTest.h"

using namespace game;
using testing_support::FrameDriver;

namespace {

using testing_support::BusRecorder;

const std::vector<std::string> kCoinMessages = {MessageDefine::Msg_FirstArrive, MessageDefine::Msg_AllArrive};

// The coin messages in order: "first", "all", or "all+payload" when the end carried something.
std::vector<std::string> Arrivals(const BusRecorder& bus) {
    std::vector<std::string> arrivals;
    for (const auto& message : bus.Messages()) {
        // Whatever is not the first message counts as "all", which holds because the recorders
        // passed in listen to just the two names of kCoinMessages.
        if (message.name == MessageDefine::Msg_FirstArrive)
            arrivals.push_back("first");
        else
            arrivals.push_back(message.payload.has_value() ? "all+payload" : "all");
    }
    return arrivals;
}

// childImgs refers to the coins by child name, so both places must agree; MakeWidget checks that
// all five were found.
constexpr const char* kCoinWidget = R"({
  "name": "coinFly", "components": [
    {"type": "RectTransform", "sizeDelta": [100, 100]},
    {"type": "UICoinAnimation", "childImgs": ["c0", "c1", "c2", "c3", "c4"], "reachSound": "music/coin"}],
  "children": [
    {"name": "c0", "components": [{"type": "Image"}]}, {"name": "c1", "components": [{"type": "Image"}]},
    {"name": "c2", "components": [{"type": "Image"}]}, {"name": "c3", "components": [{"type": "Image"}]},
    {"name": "c4", "components": [{"type": "Image"}]}]
})";

class CoinAnimationTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::AudioClips::Register("music/coin", 0.2);
        // A fixed seed makes the random parts of a flight repeat from run to run, so the timing
        // checks below stay stable.
        engine::Random::Seed(24);
        canvas = engine::GameObject::Create("ui");
        canvas->AddComponent<engine::Canvas>();
    }

    // With active false the canvas is switched off first, so the widget is built inside an
    // inactive tree. The widget member points to the latest one made, and a prefab that does not
    // parse gives null along with a test failure.
    UICoinAnimation* MakeWidget(bool active = true) {
        std::string error;
        auto templ = engine::Prefab::Parse(kCoinWidget, error);
        EXPECT_NE(templ, nullptr) << error;
        if (!templ) return nullptr;
        if (!active) canvas->SetActive(false);
        widget = templ->Instantiate(canvas);
        auto* coins = widget->GetComponent<UICoinAnimation>();
        EXPECT_EQ(coins->childImgs.size(), 5u);
        Step();  // the canvas lays itself out: world points mean screen points from here on
        return coins;
    }
    // Reads through the raw widget pointer, so it must not be called after the widget has been
    // destroyed.
    bool AnyCoinVisible() const {
        for (size_t i = 0; i < widget->ChildCount(); ++i) {
            if (widget->Child(i)->ActiveSelf()) return true;
        }
        return false;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* widget = nullptr;
    const engine::Vector3 spawn{200, 300, 0};
    const engine::Vector3 dest{900, 1700, 0};
};

TEST_F(CoinAnimationTest, FiveCoinsArriveOnceFirstThenAllWithinOneToTwoSecondsAndTheWidgetGoes) {
    BusRecorder arrivals(kCoinMessages);
    UICoinAnimation* coins = MakeWidget();
    engine::Handle<engine::GameObject> alive(widget);
    ASSERT_FALSE(AnyCoinVisible()) << "coins start hidden";

    const double started = engine::Time::GameTime();
    coins->Animate(true, "ui/coin", spawn, dest, {0.5f, 0.5f, 1}, {1.5f, 1.5f, 1});
    EXPECT_EQ(widget->GetTransform().Position(), spawn);
    Step(2);
    EXPECT_TRUE(widget->Child(0)->ActiveSelf()) << "the first coin flies at once";
    // Stops on the very frame of the last arrival, while the widget still exists and its coins can
    // be read.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return arrivals.Count(MessageDefine::Msg_AllArrive) > 0; }, 200));

    ASSERT_EQ(Arrivals(arrivals), (std::vector<std::string>{"first", "all"}));
    EXPECT_EQ(arrivals.Values<float>(MessageDefine::Msg_FirstArrive), std::vector<float>{1.0f});
    EXPECT_NEAR(arrivals.Messages()[0].gameTime - started, 1.0, 0.05)
        << "the first coin starts at 0 and flies 1 s";
    // The last coin cannot arrive before its 1 s flight is over, and it starts within the first
    // second, so the end falls between 1 s and 2 s. The extra 0.05 s allows for frame steps.
    EXPECT_GE(arrivals.Messages()[1].gameTime - started, 1.0);
    EXPECT_LE(arrivals.Messages()[1].gameTime - started, 2.0 + 0.05);
    // One sound for each of the five coins.
    EXPECT_EQ(engine::Audio::CountCalls("play", "music/coin"), 5u);
    // Stops the test here if the widget has already gone, since the checks below go through its
    // raw pointer.
    ASSERT_TRUE(alive);
    EXPECT_FALSE(AnyCoinVisible());
    for (size_t i = 0; i < 5; ++i) {
        engine::Transform& coin = widget->Child(i)->GetTransform();
        EXPECT_NEAR(engine::Vector3::Distance(coin.Position(), dest), 0, 0.5f) << "coin " << i;
        EXPECT_NEAR(coin.LocalScale().x, 1.5f, 1e-4f) << "coin " << i;
        EXPECT_EQ(widget->Child(i)->GetComponent<engine::Image>()->Sprite(), "ui/coin");
    }

    Step(2);
    EXPECT_FALSE(alive) << "destroyed one frame after the flight";
    EXPECT_EQ(Arrivals(arrivals).size(), 2u) << "going away after the flight sends nothing more";
}

TEST_F(CoinAnimationTest, EachCoinCurvesThroughItsPointTurnedFromUpByTheAngle) {
    struct Case {
        float angle;
        float side;  // sign of the bend's x
    };
    // The angle turns counterclockwise from up: 90 degrees points left, so x goes negative, and
    // 270 points right.
    for (const Case c : {Case{90, -1}, Case{270, 1}}) {
        UICoinAnimation* coins = MakeWidget();
        // No spread of the start times and ranges with equal ends take the chance out, so all five
        // coins must bend alike.
        coins->spawnDuration = 0;
        coins->angleRange = {c.angle, c.angle};
        coins->radiusRange = {150, 150};
        // The target lies straight above the start, so x differs from spawn.x in flight through
        // the bend alone.
        const engine::Vector3 above = spawn + engine::Vector3{0, 1000, 0};
        coins->Animate(false, "ui/coin", spawn, above, {1, 1, 1});
        FrameDriver::RunFor(0.25f);
        for (size_t i = 0; i < 5; ++i) {
            const float x = widget->Child(i)->GetTransform().Position().x - spawn.x;
            // Multiplying by the expected sign lets one check serve both sides: -30 x -1 and 30 x
            // 1 both pass.
            EXPECT_GT(x * c.side, 20.0f) << "angle " << c.angle << ", coin " << i;
        }
        // 1.25 s in all is past the 1 s flight. Started with false, the widget outlives the
        // flight, so it can still be read here and is destroyed by hand.
        FrameDriver::RunFor(1);
        EXPECT_NEAR(engine::Vector3::Distance(widget->Child(0)->GetTransform().Position(), above), 0, 0.5f);
        engine::Destroy(widget);
        Step();
    }
}

TEST_F(CoinAnimationTest, DisablingMidFlightSendsAllArriveAtOnceAndNothingLater) {
    BusRecorder arrivals(kCoinMessages);
    UICoinAnimation* coins = MakeWidget();
    coins->Animate(false, "ui/cash", spawn, dest, {1, 1, 1});
    FrameDriver::RunFor(0.5f);
    // At 0.5 s no coin has arrived yet, so there is no "first". The "all" is sent inside this
    // call, as no frame runs before the check; listeners waiting for the end are released even
    // when the flight is cut short.
    widget->SetActive(false);
    EXPECT_EQ(Arrivals(arrivals), std::vector<std::string>{"all"});
    EXPECT_TRUE(coins->sendAllArrived());
    FrameDriver::RunFor(3);
    EXPECT_EQ(Arrivals(arrivals), std::vector<std::string>{"all"}) << "the stopped flight never ends";
    EXPECT_EQ(engine::Audio::CountCalls("play", "music/coin"), 0u);
}

TEST_F(CoinAnimationTest, AWidgetThatNeverFlewSendsAllArriveOnceWhenDisabled) {
    BusRecorder arrivals(kCoinMessages);
    MakeWidget();
    Step();
    widget->SetActive(false);
    widget->SetActive(true);
    // Switching the widget on again does not rearm the message, so the second switch-off stays
    // silent.
    widget->SetActive(false);
    EXPECT_EQ(Arrivals(arrivals), std::vector<std::string>{"all"});
}

TEST_F(CoinAnimationTest, AnimatingAnInactiveWidgetChangesThePicturesAndSendsNothing) {
    BusRecorder arrivals(kCoinMessages);
    UICoinAnimation* coins = MakeWidget(false);
    // Picture and start scale are applied at once, even with no flight: the last coin ends with
    // "ui/cash" and 0.3, not the end scale of 1.
    coins->Animate(true, "ui/cash", spawn, dest, {0.3f, 0.3f, 1}, {1, 1, 1});
    FrameDriver::RunFor(3);
    EXPECT_TRUE(Arrivals(arrivals).empty());
    EXPECT_EQ(widget->Child(4)->GetComponent<engine::Image>()->Sprite(), "ui/cash");
    EXPECT_EQ(widget->Child(4)->GetTransform().LocalScale().x, 0.3f);
    EXPECT_NE(widget->GetTransform().Position(), spawn) << "no flight: the widget stays where it was";
}

TEST_F(CoinAnimationTest, ANewFlightReplacesARunningOneWithOneAllArrive) {
    BusRecorder arrivals(kCoinMessages);
    UICoinAnimation* coins = MakeWidget();
    coins->Animate(false, "ui/coin", spawn, dest, {1, 1, 1});
    FrameDriver::RunFor(1.2f);
    // At 1.2 s one coin is in but not all of them. That is the point of the test, since the
    // replaced flight still owes its "all".
    ASSERT_EQ(Arrivals(arrivals), std::vector<std::string>{"first"});
    // This form takes the radius range ahead of the scales and stores it in the widget.
    coins->Animate(false, "ui/coin", spawn, dest, {60, 60}, {1, 1, 1}, {1, 1, 1});
    EXPECT_EQ(coins->radiusRange, (engine::Vector2{60, 60}));
    FrameDriver::RunFor(2.5f);
    // The second "first" and the "all" belong to the new flight; the one it replaced adds nothing
    // more.
    EXPECT_EQ(Arrivals(arrivals), (std::vector<std::string>{"first", "first", "all"}));
}

// ---- NumberChange ----

class NumberChangeTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("coinNum");
        label = object->AddComponent<engine::Text>();
        label->SetText("start");
        // The roll is never handed the label: it works on the text of the object it sits on.
        roll = object->AddComponent<NumberChange>();
    }
    engine::Text* label = nullptr;
    NumberChange* roll = nullptr;
    int calls = 0;
};

TEST_F(NumberChangeTest, RollsFromZeroToAThousandInAboutTwoSecondsEndingGrouped) {
    roll->Change(0, 1000, 2.0, " coins", [this] { ++calls; });
    Step();
    // One frame has already been stepped, so this brings the total to 1 s, the middle of the 2 s
    // roll.
    FrameDriver::RunFor(1.0f - FrameDriver::kFrame);
    // The six characters cut off are the tail " coins", which leaves the grouped digits for the
    // parser.
    const int64_t halfway = *NumberChange::ParseNumber(
        label->GetText().substr(0, label->GetText().size() - 6), engine::Culture::Current());
    EXPECT_NEAR(static_cast<double>(halfway), 500, 20);
    EXPECT_EQ(calls, 0);
    FrameDriver::RunFor(0.95f);
    // At 1.95 s the roll must still be running, and the callback then has ten frames to arrive.
    // Together these pin the length to about two seconds.
    EXPECT_TRUE(roll->begin());
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return calls > 0; }, 10));
    EXPECT_EQ(label->GetText(), "1,000 coins");
    EXPECT_EQ(calls, 1);
    FrameDriver::RunFor(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(NumberChangeTest, EqualEndsCallBackAtOnceAndLeaveTheLabel) {
    roll->Change(100, 100, 1.0, "", [this] { ++calls; });
    // The callback came from inside Change, before any frame. The label is not rewritten either:
    // it keeps "start" and does not turn into "100".
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(roll->begin());
    FrameDriver::RunFor(1);
    EXPECT_EQ(label->GetText(), "start");
}

TEST_F(NumberChangeTest, RollingDownDecreasesAndStopsExactlyAtZero) {
    roll->Change(500, 0, 1.0, "", [this] { ++calls; });
    int64_t previous = 500;
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        // Until the roll writes its first value, the label still holds text that is not a number,
        // and dereferencing an empty parse result would be undefined.
        if (label->GetText() == "start") continue;
        const int64_t shown = *NumberChange::ParseNumber(label->GetText(), engine::Culture::Current());
        EXPECT_LE(shown, previous);
        // The lower bound catches a value that overshoots zero on the way down.
        EXPECT_GE(shown, 0);
        previous = shown;
    }
    EXPECT_EQ(label->GetText(), "0");
    EXPECT_EQ(calls, 1);
}

TEST_F(NumberChangeTest, ANewChangeReplacesARunningRollWithoutTheOldCallback) {
    int oldCalls = 0;
    roll->Change(0, 1000, 1.0, " old", [&] { ++oldCalls; });
    FrameDriver::RunFor(0.5f);
    roll->Change(2000, 2100, 0.5, " new", [this] { ++calls; });
    // Long enough for the old roll to have finished too, so its callback would have shown up if it
    // were still pending.
    FrameDriver::RunFor(1.5f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(label->GetText(), "2,100 new");
}

TEST_F(NumberChangeTest, SixtyFourBitValuesRollToTheirExactEnd) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    struct Case {
        int64_t from, to;
        const char* shown;
    };
    // The ends lie where easy arithmetic fails. 5,000,000,000 does not fit in 32 bits, the largest
    // 64-bit value has no exact double, and the distance from kMin to kMax is 2^64 - 1, more than
    // a signed 64-bit number can hold.
    const Case cases[] = {
        {5'000'000'000, 5'000'000'120, "5,000,000,120"},
        {kMax - 90, kMax, "9,223,372,036,854,775,807"},
        {kMin, kMax, "9,223,372,036,854,775,807"},
        {kMax, kMin, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        calls = 0;
        roll->Change(c.from, c.to, 1.0, "", [this] { ++calls; });
        FrameDriver::RunFor(0.5f);
        EXPECT_TRUE(roll->begin()) << c.shown;
        // Half-way through, the value must lie strictly between the ends, whichever way it rolls;
        // a wrapped difference would put it outside or on an end.
        if (c.from < c.to) {
            EXPECT_GT(roll->curNum(), c.from) << c.shown;
            EXPECT_LT(roll->curNum(), c.to) << c.shown;
        } else {
            EXPECT_LT(roll->curNum(), c.from) << c.shown;
            EXPECT_GT(roll->curNum(), c.to) << c.shown;
        }
        FrameDriver::RunFor(0.6f);
        EXPECT_EQ(label->GetText(), c.shown);
        EXPECT_EQ(calls, 1) << c.shown;
    }
}

TEST_F(NumberChangeTest, ChangeFromTheLabelReadsWhatARollWrote) {
    label->SetText("1,500");
    // Without a start argument, the start is read from the label: "1,500" gives 1500.
    roll->Change(1600, 1.0, " coins", [this] { ++calls; });
    EXPECT_TRUE(log.Contains("Parse txt.text ----- 1,500"));
    EXPECT_TRUE(log.Contains("startNum --- 1500"));
    FrameDriver::RunFor(1.1f);
    EXPECT_EQ(label->GetText(), "1,600 coins");

    roll->Change(1550, 0.5, " coins", [this] { ++calls; });  // the label carries the tail it was given
    EXPECT_TRUE(log.Contains("startNum --- 1600"));
    FrameDriver::RunFor(0.6f);
    EXPECT_EQ(label->GetText(), "1,550 coins");

    // Text that is not a number makes the roll start from 0.
    label->SetText("lots");
    roll->Change(3, 0.1, "", [this] { ++calls; });
    EXPECT_TRUE(log.Contains("startNum --- 0"));
    FrameDriver::RunFor(0.2f);
    EXPECT_EQ(label->GetText(), "3");
    // One callback for each of the three changes above.
    EXPECT_EQ(calls, 3);
}

// The parser is static and takes its culture as an argument, so no game fixture is needed.
TEST(NumberChangeParse, ReadsShownNumbersInTheCulture) {
    const engine::Culture& us = *engine::Culture::Find("en-US");
    const engine::Culture& de = *engine::Culture::Find("de-DE");
    struct Case {
        const char* text;
        const engine::Culture* culture;
        std::optional<int64_t> value;
    };
    // Fractions are cut toward zero (-12.7 gives -12) and surrounding spaces are ignored.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it must be read exactly. 1e30
    // is held at the largest value. In German the dot groups and the comma starts the fraction, so
    // "1.234" is 1234 and "1,5" is 1. Unreadable or empty text gives no value, not 0.
    const Case cases[] = {
        {"1,234", &us, 1234},
        {" -12.7 ", &us, -12},
        {"9,223,372,036,854,775,807", &us, std::numeric_limits<int64_t>::max()},
        {"9007199254740993", &us, 9007199254740993},
        {"1e30", &us, std::numeric_limits<int64_t>::max()},
        {"1.234", &de, 1234},
        {"1,5", &de, 1},
        {"abc", &us, std::nullopt},
        {"", &us, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberChange::ParseNumber(c.text, *c.culture), c.value) << c.text;
}

// ---- ProgressChange ----

class ProgressChangeTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("bar");
        bar = object->AddComponent<engine::Image>();
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillAmount(0.2f);
        fill = object->AddComponent<ProgressChange>();
        // This frame already counts in the game time that the first test checks.
        Step();
    }
    engine::Image* bar = nullptr;
    ProgressChange* fill = nullptr;
    int calls = 0;
};

TEST_F(ProgressChangeTest, FillPastTheTopStopsAtOneInAboutTheTime) {
    fill->Change(1.5f, 1.0f, [this] { ++calls; });
    FrameDriver::RunFor(0.5f);
    // The target is cut to 1 before the pace is set: half of the way from 0.2 to 1.0 is 0.6, where
    // an uncut 1.5 would give 0.85.
    EXPECT_NEAR(bar->FillAmount(), 0.6f, 0.03f);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return calls > 0; }, 40));
    // Game time includes the frame stepped in SetUp, so the 1 s fill is expected to end about two
    // frames later than 1.0.
    EXPECT_NEAR(engine::Time::GameTime(), 1.0 + 2 * FrameDriver::kFrame, 3 * FrameDriver::kFrame);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
    FrameDriver::RunFor(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgressChangeTest, EmptyingStopsExactlyAtTheTarget) {
    fill->Change(0.05f, 0.3f, [this] { ++calls; });
    FrameDriver::RunFor(0.5f);
    // Compared exactly: the last step must land on the target and not just near it.
    EXPECT_EQ(bar->FillAmount(), 0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ProgressChangeTest, AnUnchangedFillCallsBackAtOnce) {
    // The bar already stands at 0.2 from SetUp, so there is nothing to move and the callback runs
    // inside the call.
    fill->Change(0.2f, 1.0f, [this] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fill->begin());
}

TEST_F(ProgressChangeTest, AGivenStartIsFollowedFromTheNextFrameAndANewChangeReplacesTheOld) {
    int oldCalls = 0;
    // In this form the start comes first: from 0.9 down to 0 in 1 s. After one frame the bar is
    // therefore a little below 0.9.
    fill->Change(0.9f, 0.0f, 1.0f, [&] { ++oldCalls; });
    EXPECT_EQ(bar->FillAmount(), 0.2f) << "not set to the start at once";
    Step();
    EXPECT_LT(bar->FillAmount(), 0.9f);
    EXPECT_GT(bar->FillAmount(), 0.85f);
    fill->Change(1.0f, 0.5f, [this] { ++calls; });
    // Covers the 0.5 s of the new change, which goes up to 1 although the old one was heading
    // down.
    FrameDriver::RunFor(0.6f);
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bar->FillAmount(), 1.0f);
}

// ---- FlyThroughAnim ----

class FlyThroughAnimTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* canvas = engine::GameObject::Create("ui");
        canvas->AddComponent<engine::Canvas>();
        panel = engine::RectTransform::CreateUiObject("banner", canvas)->GetGameObject();
        // The panel stays hidden until a test shows it, so the children's resting points at x = 0,
        // 100 and 200 are in place before the animation can start.
        panel->SetActive(false);
        for (int k = 0; k < 3; ++k) {
            auto* child = engine::RectTransform::CreateUiObject("item" + std::to_string(k), panel);
            child->SetAnchoredPosition({100.0f * k, 50});
            children.push_back(child);
        }
        anim = panel->AddComponent<FlyThroughAnim>();
    }

    // Game seconds after the show at which each child first left the point it was at when `from` held.
    std::vector<double> DepartureTimes(double shownAt, double untilSeconds,
                                       const std::function<engine::Vector2(size_t)>& from) {
        // -1 marks a child that has not left yet. It stays in the result for a child that never
        // moves, which then fails the time checks.
        std::vector<double> times(children.size(), -1);
        while (engine::Time::GameTime() - shownAt < untilSeconds) {
            Step();
            for (size_t k = 0; k < children.size(); ++k) {
                const engine::Vector2 p = children[k]->AnchoredPosition();
                // The first departure is kept and later movement ignored; the small threshold
                // keeps float rounding from counting as movement.
                if (times[k] < 0 && engine::Vector2::Distance(p, from(k)) > 1e-3f) {
                    times[k] = engine::Time::GameTime() - shownAt;
                }
            }
        }
        return times;
    }

    engine::GameObject* panel = nullptr;
    std::vector<engine::RectTransform*> children;
    FlyThroughAnim* anim = nullptr;
};

TEST_F(FlyThroughAnimTest, ChildrenEnterInTurnRestAndLeaveInTurnThenLoopFromTheEntryPoints) {
    panel->SetActive(true);
    const double shownAt = engine::Time::GameTime();
    // Showing the panel puts the children at their entry points at once, before any frame: 1000 to
    // the right of their resting points, at 1000, 1100 and 1200.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(children[k]->AnchoredPosition(), (engine::Vector2{100.0f * k + 1000, 50})) << k;
    }
    const auto entry = [&](size_t k) { return engine::Vector2{100.0f * k + 1000, 50}; };
    const std::vector<double> entered = DepartureTimes(shownAt, 1.0, entry);
    const std::vector<double> expectedIn{0, 0.2, 0.4};
    // Children set off 0.2 s apart. A departure is noticed only after a whole frame has moved the
    // child, hence the allowance of 2.5 frames.
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(entered[k], expectedIn[k], 2.5 * FrameDriver::kFrame) << k;
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(children[k]->AnchoredPosition(), anim->InitPos(k)) << "resting " << k;

    // Continues from 1 s, with times still counted from the same show, so the leaving times sit on
    // the same clock as the entering ones.
    const std::vector<double> left = DepartureTimes(shownAt, 2.3, [&](size_t k) { return anim->InitPos(k); });
    const std::vector<double> expectedOut{1.5, 1.7, 1.9};
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(left[k], expectedOut[k], 2.5 * FrameDriver::kFrame) << k;

    FrameDriver::RunFor(0.15f);  // the round is 2.4 s long; the next starts from the entry points
    // About 0.05 s into the second round, the last child still waits at its entry point, as its
    // turn comes at 0.4 s, while the first one is already on its way.
    EXPECT_NEAR(children[2]->AnchoredPosition().x, 1200, 1.0f);
    EXPECT_LT(children[0]->AnchoredPosition().x, 1000);
}

TEST_F(FlyThroughAnimTest, HidingStopsWhereItIsAndShowingRestartsFromTheEntryPoints) {
    panel->SetActive(true);
    FrameDriver::RunFor(0.3f);
    panel->SetActive(false);
    const engine::Vector2 stopped = children[0]->AnchoredPosition();
    // A full second passes while the panel is hidden, and the child must not move in it.
    FrameDriver::RunFor(1);
    EXPECT_EQ(children[0]->AnchoredPosition(), stopped);
    panel->SetActive(true);
    // The stopped position is dropped: the child is back at its entry point before any frame runs,
    // and 1 s later it rests at x = 0.
    EXPECT_EQ(children[0]->AnchoredPosition(), (engine::Vector2{1000, 50}));
    FrameDriver::RunFor(1);
    EXPECT_EQ(children[0]->AnchoredPosition(), (engine::Vector2{0, 50}));
}

}  // namespace
