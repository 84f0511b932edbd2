/*
 * Checks the emojis a duel's battle window shows for both sides: the player's own choice, the
 * opponent's delayed reply to it, and the opponent's delayed reaction to a shot or a run-out
 * clock. Chance is steered by seed: SeedWhere looks for a seed whose draws, replayed by DrawReply
 * or DrawReaction, fit the case, and the message sent next makes the bot draw the same numbers.
 * The generator is shared, so nothing else may draw between the two steps. Time moves in two ways:
 * At jumps the real clock without frames, while FrameDriver plays frames so that waits run out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/duel/battle/hud/DuelEmojiBot.h"
#include "src/duel/battle/hud/Emoji.h"
#include "src/duel/online/OneVsOneGameWindow.h"
#include "tests/src/duel/DuelBattleWindowFixture.h"
#include "tests/support/UiDriver.h"

using namespace game;
using namespace duel_test;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

using E = EmojiEnum;
using Bot = DuelEmojiBot;

// ---- Replaying the bot's draws, to choose each roll by its seed.

int Roll(int low, int high) { return engine::Random::Range(low, high + 1); }

// Seeds the game's generator with the first seed for which `draws`, replaying the bot's next draws in the
// bot's order, answers true; the bot then draws those very numbers.
void SeedWhere(const std::function<bool()>& draws) {
    // The bound turns a condition that no seed can meet into a failure instead of an endless loop.
    for (uint32_t seed = 1; seed < 4'000'000; ++seed) {
        engine::Random::Seed(seed);
        if (!draws()) continue;
        // The replay has used up the draws, so the same seed is set again to rewind the generator.
        // Without this the bot would draw the numbers that follow the wanted ones.
        engine::Random::Seed(seed);
        return;
    }
    // This doesn't stop the test: the caller goes on with the draws of the last seed tried, so
    // read this failure before those after it.
    ADD_FAILURE() << "no seed gives the draws asked for";
}

// A reply roll answering `emoji`: the roll, then (when it passes) the wait and the candidate.
struct ReplyDraws {
    // After a failed roll the wait stays 0 and the answer stays Angry, though neither was drawn. A
    // condition on them must check the roll as well.
    int roll = 0;
    float wait = 0;
    E answer = E::Angry;
};
ReplyDraws DrawReply(E emoji) {
    ReplyDraws d;
    d.roll = Roll(1, 100);
    // The bound is exclusive: the gate cases have 69 pass and 70 fail. A failed roll ends here
    // because it uses up just one number.
    if (d.roll >= Bot::kReplyBelow) return d;
    d.wait = engine::Random::Range(Bot::kReplyWaitMin, Bot::kReplyWaitMax);
    // ReplyTo draws from the same generator, so it has to follow the wait; swapped, both values
    // would differ from the bot's.
    d.answer = Bot::ReplyTo(emoji);
    return d;
}

// A reaction: the roll, then (when it passes) the wait, the kind roll and, unless the player leads and the
// kind roll is past Laugh, the Praise/Cool roll.
struct ReactionDraws {
    int roll = 0;
    float wait = 0;
    int kind = 0;
    int praise = 0;
};
ReactionDraws DrawReaction(bool playerLeads) {
    ReactionDraws d;
    d.roll = Roll(1, 100);
    // Inclusive, unlike the reply's bound: a roll of 30 reacts and 31 doesn't.
    if (d.roll > Bot::kReactionUpTo) return d;
    d.wait = engine::Random::Range(Bot::kReactionWaitMin, Bot::kReactionWaitMax);
    d.kind = Roll(1, 100);
    // This number is drawn only on this branch, so `praise` of 0 means no draw. With a kind of 10
    // or with the player leading, the sequence ends one number earlier.
    if (d.kind > Bot::kLaughUpTo && !playerLeads) d.praise = Roll(1, 10);
    return d;
}

constexpr float kMargin = 0.05f;  // three frames either side of a drawn wait

// Emojis() reads the bot through `window`, so it can be used only while that pointer is set.
class DuelEmojiBotTest : public DuelBattleWindowTest {
protected:
    const Bot& Emojis() const { return window->EmojiBot(); }
    static double Now() { return engine::Time::RealtimeSinceStartup(); }
    // Real time moves on to `t` without frames.
    static void At(double t) {
        // A `t` already past is ignored, so the clock never goes back; a test that needs an early
        // moment has to check that it hasn't gone by.
        if (t > Now()) engine::Time::AddRealTime(t - Now());
    }
    static void Player(E emoji) { UnsafeMsgCenter::Instance().RunListener(Msg::Msg_SendEmoji, emoji); }
    static void Busy(bool on) { UnsafeMsgCenter::Instance().RunListener(Msg::Msg_InOpration, on); }
    // The base class is named because the At(double) above hides the fixture's At template.
    Emoji* Bubble(const char* path) { return DuelBattleWindowTest::At<Emoji>(path); }
    // The opponent's bubble shows `emoji` as its latest.
    ::testing::AssertionResult OppShows(E emoji) {
        Emoji* bubble = Bubble("oppEmoji");
        if (!bubble || !bubble->GetGameObject()->ActiveSelf())
            return ::testing::AssertionFailure() << "the opponent's bubble is not up";
        // The bubble and the bot's own record must both agree. The number printed is the bubble's,
        // so if it equals the wanted emoji, it is the record that differs.
        if (bubble->GetEmoji() != emoji || Emojis().OppLastEmoji() != emoji)
            return ::testing::AssertionFailure() << "it shows " << static_cast<int>(bubble->GetEmoji());
        return ::testing::AssertionSuccess();
    }
};

// ---- The player's emoji.

TEST_F(DuelEmojiBotTest, TheEmojiButtonHidesWhileThePickerIsOpenAndAChoiceShowsInThePlayersBubble) {
    struct Case {
        const char* tap;
        std::optional<E> sent;
    };
    // Both cases share one window: the second starts with the first one's stamp in place, and a
    // tap on "black" must leave that stamp as it is.
    for (const Case& c : std::vector<Case>{{"panel/Helpless", E::Helpless}, {"black", std::nullopt}}) {
        SCOPED_TRACE(c.tap);
        ASSERT_TRUE(UiDriver::Click(root, "BtnEmoji"));
        EXPECT_FALSE(Shown("BtnEmoji"));
        // The picker exists before it takes touches, so the tap waits for both.
        ASSERT_TRUE(FrameDriver::RunUntil([] {
            BaseWindow* picker = UIManager::Instance()->GetWindow(UIWindowName::Emoji);
            return picker && picker->Interactable();
        }));
        const double before = Emojis().SelfEmojiTimeNow();
        const double tapped = Now();
        engine::GameObject* picker = UIManager::Instance()->GetWindow(UIWindowName::Emoji)->GetGameObject();
        ASSERT_TRUE(UiDriver::Click(picker, c.tap));
        FrameDriver::RunFor(0.3f);
        EXPECT_FALSE(Shown("BtnEmoji")) << "until the picker has faded out";
        if (c.sent) {
            EXPECT_TRUE(Shown("selfEmoji"));
            EXPECT_EQ(Bubble("selfEmoji")->GetEmoji(), *c.sent);
            EXPECT_EQ(Emojis().SelfLastEmoji(), *c.sent);
            // Two frames of tolerance cover what passes between reading `tapped` and the stamp.
            EXPECT_NEAR(Emojis().SelfEmojiTimeNow(), tapped, 2 * FrameDriver::kFrame) << "stamped";
        } else {
            EXPECT_DOUBLE_EQ(Emojis().SelfEmojiTimeNow(), before);
        }
        ASSERT_TRUE(FrameDriver::RunUntil([&] { return Shown("BtnEmoji"); }, 30));
        EXPECT_EQ(UIManager::Instance()->GetWindow(UIWindowName::Emoji), nullptr) << "destroyed";
    }
}

// ---- The reply roll.

// Each case on a fresh window, whose opponent has sent nothing yet (OppEmojiTime 0).
struct ReplyGate {
    const char* name;
    double sentAt;  // real seconds since the start
    bool busy;
    int roll;
    bool replies;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's bytes.
void PrintTo(const ReplyGate& gate, std::ostream* out) { *out << gate.name; }

// The fixture already derives from the GoogleTest base, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DuelEmojiReplyGateTest : public DuelEmojiBotTest, public ::testing::WithParamInterface<ReplyGate> {};

TEST_P(DuelEmojiReplyGateTest, AReplyNeedsTwentySecondsAnIdleArcherAndARollBelowSeventy) {
    const ReplyGate& c = GetParam();
    // At can't turn the clock back, so a window that opened later than `sentAt` would test another
    // moment. The 19.8 s case leaves the least room below the 20 s limit.
    ASSERT_LT(Now(), c.sentAt) << "the window opened in good time";
    At(c.sentAt);
    Busy(c.busy);
    ReplyDraws d;
    // The two cases held back by time or by the archer ask for a roll of 1, which would pass, so
    // the silence can only come from the gate itself.
    SeedWhere([&] {
        d = DrawReply(E::GG);
        return d.roll == c.roll;
    });
    Player(E::GG);
    EXPECT_TRUE(Shown("selfEmoji"));
    if (!c.replies) {
        // Waits for the longest possible reply, since `d.wait` is 0 when the roll has failed.
        FrameDriver::RunFor(Bot::kReplyWaitMax + kMargin);
        EXPECT_FALSE(Shown("oppEmoji"));
        EXPECT_EQ(Emojis().OppEmojiTimeNow(), 0) << "nothing stamped";
        return;
    }
    // No frame has run since the message, so the clock still reads the moment of the decision and
    // the stamp can be compared exactly.
    const double decided = Now();
    EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), decided) << "stamped at the decision";
    // Brackets the reply: with a drawn wait of 2 s the bubble must be down at 1.95 s and up at
    // 2.05 s.
    FrameDriver::RunFor(d.wait - kMargin);
    EXPECT_FALSE(Shown("oppEmoji"));
    FrameDriver::RunFor(2 * kMargin);
    EXPECT_TRUE(OppShows(d.answer));
    EXPECT_NEAR(Emojis().OppEmojiTimeNow() - decided, d.wait, kMargin) << "stamped again at the reply";
}

INSTANTIATE_TEST_SUITE_P(Gates, DuelEmojiReplyGateTest,
                         ::testing::Values(ReplyGate{"Roll69", 20.5, false, 69, true},
                                           ReplyGate{"Roll1", 30, false, 1, true},
                                           ReplyGate{"Roll70", 30, false, 70, false},
                                           ReplyGate{"Before20Seconds", 19.8, false, 1, false},
                                           ReplyGate{"ArcherDrawing", 30, true, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the clock at 30, the first emoji fails its roll and the second passes at the same instant.
// Its reply is dropped, yet an emoji at 49.9 is still held back, and one at 60 is answered.
TEST_F(DuelEmojiBotTest, OnlyAPassedRollHoldsTheNextTwentySecondsAndADroppedReplyStillDoes) {
    At(30);
    SeedWhere([] { return DrawReply(E::Look).roll == 70; });
    Player(E::Look);
    EXPECT_EQ(Emojis().OppEmojiTimeNow(), 0) << "a failed roll stamps nothing";

    ReplyDraws d;
    SeedWhere([&] {
        d = DrawReply(E::Look);
        return d.roll < Bot::kReplyBelow;
    });
    Player(E::Look);  // at once: nothing held it back
    const double decided = Now();
    EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), decided);
    FrameDriver::RunFor(0.5f);
    Busy(true);  // the opponent starts to draw while the reply waits
    // Together with the half second above this outlasts the longest wait, so the reply's moment
    // has passed whatever was drawn.
    FrameDriver::RunFor(Bot::kReplyWaitMax);
    EXPECT_FALSE(Shown("oppEmoji")) << "dropped";
    EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), decided);
    Busy(false);

    // A roll of 1 would pass, so only the 20 s spacing can keep the opponent silent here.
    At(decided + 19.9);
    SeedWhere([] { return DrawReply(E::Look).roll == 1; });
    Player(E::Look);
    FrameDriver::RunFor(Bot::kReplyWaitMax + kMargin);
    EXPECT_FALSE(Shown("oppEmoji")) << "the spacing counts from the dropped reply's decision";

    At(decided + 30);
    SeedWhere([&] {
        d = DrawReply(E::Look);
        return d.roll < Bot::kReplyBelow;
    });
    Player(E::Look);
    FrameDriver::RunFor(d.wait + kMargin);
    EXPECT_TRUE(OppShows(d.answer));
}

TEST_F(DuelEmojiBotTest, TheReplyAnswersThePlayersLatestEmoji) {
    At(30);
    // Fear is a candidate of the Angry row and not of the Look row: it tells which emoji was answered.
    ReplyDraws d;
    // Angry is replayed although Look is sent first: the roll and the wait come out the same for
    // either, and only the candidate depends on the emoji answered. A wait above 2 s leaves room
    // for the second emoji at 1 s.
    SeedWhere([&] {
        d = DrawReply(E::Angry);
        return d.roll < Bot::kReplyBelow && d.wait > 2 && d.answer == E::Fear;
    });
    Player(E::Look);
    FrameDriver::RunFor(1);
    Player(E::Angry);  // within the wait: no roll of its own
    EXPECT_EQ(Bubble("selfEmoji")->GetEmoji(), E::Angry);
    // One second of the wait is already spent: for a wait of 2.5 s this runs 1.55 s more.
    FrameDriver::RunFor(d.wait - 1 + kMargin);
    EXPECT_TRUE(OppShows(E::Fear));
}

// ---- The reply rows.

TEST(DuelEmojiReplyRows, EachCandidateIsDrawnWithItsWeightOverTheRowsTotal) {
    using Row = std::map<E, int>;
    const Row look = {{E::Look, 40}, {E::Laugh, 40}, {E::Praise, 20}};
    // These weights add up to 120, not 100, so GG is expected in 40/120, a third of the draws, and
    // each of the others in a sixth.
    const Row gg = {{E::Look, 20}, {E::Laugh, 20}, {E::GG, 40}, {E::Angry, 20}, {E::Praise, 20}};
    const std::vector<std::pair<E, Row>> rows = {
        {E::Angry, {{E::Look, 25}, {E::Fear, 25}, {E::Laugh, 25}, {E::Praise, 25}}},
        {E::Fear, {{E::Look, 20}, {E::Fear, 30}, {E::Praise, 50}}},
        {E::GG, gg},
        {E::Laugh, {{E::Look, 30}, {E::Fear, 10}, {E::Laugh, 40}, {E::Praise, 20}}},
        {E::Look, look},
        {E::Praise, {{E::Look, 30}, {E::Laugh, 30}, {E::Angry, 20}, {E::Praise, 30}}},
        {E::Cool, look},
        {E::Helpless, gg},
    };
    // With 40000 draws the standard deviation of a share is at most 0.0025, so the tolerance of
    // 0.01 is at least four of them. The fixed seed makes each run repeat the last.
    constexpr int kDraws = 40000;
    engine::Random::Seed(7);
    for (const auto& [asked, row] : rows) {
        SCOPED_TRACE(static_cast<int>(asked));
        int total = 0;
        for (const auto& [emoji, weight] : row) total += weight;
        std::map<E, int> drawn;
        for (int i = 0; i < kDraws; ++i) ++drawn[Bot::ReplyTo(asked)];
        for (const auto& [emoji, count] : drawn) {
            // Has to stop the test, because `row.at` below throws for an emoji that isn't in the
            // row.
            ASSERT_TRUE(row.count(emoji)) << "drew " << static_cast<int>(emoji) << ", not a candidate";
            EXPECT_NEAR(static_cast<double>(count) / kDraws, static_cast<double>(row.at(emoji)) / total, 0.01)
                << static_cast<int>(emoji);
        }
        // Each drawn emoji is already known to be in the row, so equal sizes mean that no
        // candidate was left out.
        EXPECT_EQ(drawn.size(), row.size());
        EXPECT_FALSE(drawn.count(E::Cool) || drawn.count(E::Helpless)) << "never a reply";
    }
}

// ---- Reactions to shots.

TEST_F(DuelEmojiBotTest, AShotOrARunOutClockMayBringAReactionChosenByTheSetPoints) {
    struct Case {
        const char* name;
        const char* message;
        int mine, theirs;
        std::function<bool(const ReactionDraws&)> want;
        std::optional<E> reaction;
    };
    // The cases sit on both sides of each limit: rolls of 30 and 31, kinds of 10 and 11, praise
    // rolls of 4 and 5.
    const std::vector<Case> cases = {
        {"a roll of 31 brings none", Msg::Msg_Shoot, 0, 0, [](auto& d) { return d.roll == 31; },
         std::nullopt},
        {"a kind roll of 10 laughs even when the player leads", Msg::Msg_StopCount, 2, 0,
         [](auto& d) { return d.roll == 30 && d.kind == 10; }, E::Laugh},
        {"the player leading 2:0 angers", Msg::Msg_Shoot, 2, 0,
         [](auto& d) { return d.roll <= 30 && d.kind == 11; }, E::Angry},
        {"level points praise on 4", Msg::Msg_Shoot, 1, 1,
         [](auto& d) { return d.roll <= 30 && d.kind == 11 && d.praise == 4; }, E::Praise},
        {"level points are cool on 5", Msg::Msg_StopCount, 1, 1,
         [](auto& d) { return d.roll <= 30 && d.kind > 10 && d.praise == 5; }, E::Cool},
        {"the player behind 0:1 is praised", Msg::Msg_Shoot, 0, 1,
         [](auto& d) { return d.roll <= 30 && d.kind > 10 && d.praise <= 4; }, E::Praise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config::Player1WonSet = c.mine;
        Config::Player2WonSet = c.theirs;
        ReactionDraws d;
        SeedWhere([&] {
            // The lead is strict, so 1:1 counts as not leading and has the extra Praise/Cool roll.
            // It must match the points set above, or the replay would draw a different count of
            // numbers from the bot.
            d = DrawReaction(c.mine > c.theirs);
            return c.want(d);
        });
        const double before = Emojis().OppEmojiTimeNow();
        UnsafeMsgCenter::Instance().RunListener(c.message);
        if (!c.reaction) {
            FrameDriver::RunFor(Bot::kReactionWaitMax + kMargin);
            EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), before);
            continue;
        }
        // A reaction, unlike a reply, isn't stamped when it is decided: the time must stay at
        // `before` until the bubble shows.
        const double rolled = Now();
        FrameDriver::RunFor(d.wait - kMargin);
        EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), before) << "not yet";
        FrameDriver::RunFor(2 * kMargin);
        EXPECT_TRUE(OppShows(*c.reaction));
        EXPECT_NEAR(Emojis().OppEmojiTimeNow() - rolled, d.wait, kMargin);
    }
}

TEST_F(DuelEmojiBotTest, ReactionsIgnoreTheSpacingAndTheBusyArcherAndPushBackTheNextReply) {
    Busy(true);
    ReactionDraws d;
    SeedWhere([&] {
        d = DrawReaction(false);
        return d.roll <= Bot::kReactionUpTo;
    });
    UnsafeMsgCenter::Instance().RunListener(Msg::Msg_Shoot);  // in the match's first seconds, mid-draw
    FrameDriver::RunFor(d.wait + kMargin);
    ASSERT_TRUE(Shown("oppEmoji"));
    const double reacted = Emojis().OppEmojiTimeNow();
    EXPECT_GT(reacted, 0);
    Busy(false);

    // 19.5 s after the reaction, plus a roll of 1 that would pass: the reply is held back only if
    // the reaction's stamp counts for the spacing.
    At(reacted + 19.5);
    SeedWhere([] { return DrawReply(E::Praise).roll == 1; });
    Player(E::Praise);
    FrameDriver::RunFor(Bot::kReplyWaitMax + kMargin);
    EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), reacted) << "no reply within 20 s of the reaction";
}

// ---- Waiting emojis and the window's end.

TEST_F(DuelEmojiBotTest, RepliesAndReactionsStillWaitingDieWithTheWindow) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed into the cache");
        // The first pass uses the fixture's window; the second finds the pointer cleared and opens
        // a new one.
        if (!window) {
            UIManager::Instance()->Show(UIWindowName::OneVsOneGame, false);
            ASSERT_TRUE(FrameDriver::RunUntil([&] { return bus->Count(Msg::Msg_GameUIEnter) > 0; }, 120));
            window = dynamic_cast<OneVsOneGameWindow*>(
                UIManager::Instance()->GetWindow(UIWindowName::OneVsOneGame));
            root = window->GetGameObject();
        }
        // Puts the next emoji beyond the 20 s spacing, so the reply depends on its roll alone.
        At(Now() + 30);
        // One seed has to serve both messages, so the reply's draws are replayed first, in the
        // order in which the messages are sent below.
        SeedWhere([] {
            const ReplyDraws reply = DrawReply(E::Fear);
            if (reply.roll >= Bot::kReplyBelow) return false;
            return DrawReaction(false).roll <= Bot::kReactionUpTo;
        });
        Player(E::Fear);
        const double decided = Emojis().OppEmojiTimeNow();
        // The stamp at the decision proves that a reply is waiting; otherwise the silence after
        // closing would prove nothing.
        ASSERT_DOUBLE_EQ(decided, Now());
        UnsafeMsgCenter::Instance().RunListener(Msg::Msg_Shoot);
        UIManager::Instance()->Close(UIWindowName::OneVsOneGame, false, destroy);
        FrameDriver::RunFor(Bot::kReplyWaitMax + kMargin);
        OneVsOneGameWindow* cached =
            dynamic_cast<OneVsOneGameWindow*>(UIManager::Instance()->GetWindow(UIWindowName::OneVsOneGame));
        if (destroy) {
            EXPECT_EQ(cached, nullptr);
        } else {
            ASSERT_EQ(cached, window);
            // The cached window still exists, so its bot can be read: either emoji, had it come,
            // would have moved the stamp.
            EXPECT_DOUBLE_EQ(Emojis().OppEmojiTimeNow(), decided)
                << "neither the reply nor the reaction came";
            EXPECT_FALSE(Bubble("oppEmoji")->GetGameObject()->ActiveSelf());
            // Destroys the cached window too, so that the second pass opens a fresh one.
            UIManager::Instance()->Close(UIWindowName::OneVsOneGame, false, true);
            FrameDriver::Step(2);
        }
        // The window is destroyed on both paths by now, so the pointer must not be used again.
        window = nullptr;
        // Drops the recorded Msg_GameUIEnter, which would otherwise end the next pass's wait
        // before the new window has entered.
        bus->Clear();
    }
}

}  // namespace
