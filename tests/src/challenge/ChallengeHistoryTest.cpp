/*
 * Builds challenge history rows and the history window from hand-made records and reads back the
 * texts and marks they show. Row tests instantiate the row template under a plain holder, set its
 * record and run one frame before looking at named children. Window tests play the server's part:
 * a recorder counts the requests on the message bus, Store puts a reply in the data cache, and
 * Answer announces success or failure. Store has to come before a successful Answer, since the
 * message carries just a bool and no records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/challenge/ChallengeCareerCell.h"
#include "src/challenge/ChallengeRecordWindow.h"
#include "src/data/cache/DataCache.h"
#include "src/duel/battle/WifiPlayerInfoComponent.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIRoot.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/ServerTest.h"
#include "tests/support/UiDriver.h"

using namespace game;
using testing_support::BusRecorder;
using testing_support::FrameDriver;
using testing_support::UiDriver;

namespace {

namespace Msg = MessageDefine;

std::optional<OneShotData> Shot(int ring, float distance = 0.3f) { return OneShotData{true, ring, distance, 45}; }
// A time-out is a slot that holds an invalid shot, while kNone is a slot with no shot at all. The
// two read differently: two time-outs total "0", two empty slots give "--".
const std::optional<OneShotData> kTimedOut = OneShotData{false, -1, -1, -1};
const std::optional<OneShotData> kNone = std::nullopt;

// Four sets of two slots, every shot `ring`.
ShotTable Table(int ring) { return ShotTable(4, {Shot(ring), Shot(ring)}); }

// Until a test replaces a set, the sets total 9 + 9 = 18 against 8 + 8 = 16. The social id is the
// four-letter text "null", not an absent value, and the card test expects it to come through
// unchanged.
ChallengeRecord Record(int result, const std::string& score) {
    ChallengeRecord record;
    record.opp_info.user_name = "Robin";
    record.opp_info.facebook_id = "null";
    record.opp_info.head = 5;
    record.self_grades = Table(9);
    record.opp_grades = Table(8);
    record.score = score;
    record.result = result;
    record.created_at = "2026-12-01";
    return record;
}

class ChallengeHistoryTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        UIRoot::Create();
        ASSERT_TRUE(UIManager::Instance()->PathTableValid());
        holder = engine::GameObject::Create("list");
        holder->AddComponent<engine::RectTransform>()->SetSizeDelta({1000, 1000});
    }
    // A row made from the window's row template, given `record`, after its first frame.
    engine::GameObject* Row(const ChallengeRecord& record) {
        const std::shared_ptr<engine::Template> row =
            ResourcesManager::LoadTemplateSync(ChallengeRecordWindow::kCellPath);
        // EXPECT with a plain return is used because gtest's ASSERT macros work only in functions
        // returning void. Callers therefore check for null themselves before reading the row.
        EXPECT_NE(row, nullptr);
        if (!row) return nullptr;
        engine::GameObject* made = row->Instantiate(holder);
        // Must be set before the frame below runs, so that the cell already holds its record when
        // it first updates.
        made->GetComponent<ChallengeCareerCell>()->record = record;
        FrameDriver::Step();
        return made;
    }
    // A path that leads nowhere counts as not shown, and so does an active object under an
    // inactive parent.
    static bool Shown(engine::GameObject* row, const std::string& path) {
        engine::GameObject* o = UiDriver::Find(row, path);
        return o && o->ActiveInHierarchy();
    }
    static std::string Read(engine::GameObject* row, const std::string& path) {
        return UiDriver::ReadText(row, path);
    }
    static bool Showing(UIWindowName name) { return UIManager::Instance()->IsWindowInShowing(name); }
    static std::string Term(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

    engine::GameObject* holder = nullptr;
};

// ---- Rows.

TEST_F(ChallengeHistoryTest, TheOutcomeOrdersTheSetPointsAndPicksTheMarks) {
    struct Case {
        int result;
        const char* score;
        const char* mine;
        const char* theirs;
        bool selfWin, oppWin, draws;
    };
    // The result decides the marks and the order of the points. With 0, a loss, "3:1" and "1:3"
    // both read 1 against 3; with 1, a win, "1:3" reads 3 against 1. Both 2 and 7 give a draw, and
    // "1:3" then stays 1 and 3. Text that is no score, such as "two", gives 0 and 0, but the win
    // mark still shows.
    const Case cases[] = {
        {0, "1:3", "1", "3", false, true, false},
        {0, "3:1", "1", "3", false, true, false},
        {1, "1:3", "3", "1", true, false, false},
        {2, "1:3", "1", "3", false, false, true},
        {7, "2:2", "2", "2", false, false, true},
        {1, "two", "0", "0", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.result) + " " + c.score);
        engine::GameObject* row = Row(Record(c.result, c.score));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Read(row, "selfScore"), c.mine);
        EXPECT_EQ(Read(row, "oppScore"), c.theirs);
        EXPECT_EQ(Shown(row, "selfWin"), c.selfWin);
        EXPECT_EQ(Shown(row, "oppWin"), c.oppWin);
        EXPECT_EQ(Shown(row, "selfDraw"), c.draws);
        EXPECT_EQ(Shown(row, "oppDraw"), c.draws);
        EXPECT_EQ(Read(row, "create_at"), "2026-12-01");
    }
}

TEST_F(ChallengeHistoryTest, EachRegularSetShowsItsTotalsAndCupsOrNothingWhenNotShot) {
    // mine and theirs replace set 1 alone. The cup flags stand for the marks under selfCups and
    // oppCups, the empty flags for those under selfNoCups and oppNoCups.
    struct Case {
        const char* name;
        std::vector<std::optional<OneShotData>> mine, theirs;
        const char* selfTotal;
        const char* oppTotal;
        bool selfCup, oppCup, selfEmpty, oppEmpty;
    };
    // "won" adds 10 + 9 = 19 against 8 + 8 = 16, giving the player a cup and the opponent an empty
    // one. Equal totals give both a cup. Time-outs carry ring -1 but count as 0, so the fourth
    // case is a tie at 0, not at -2. If one side has no shots, both totals turn into "--" and no
    // mark shows, even though the other side shot 16.
    const Case cases[] = {
        {"won", {Shot(10), Shot(9)}, {Shot(8), Shot(8)}, "19", "16", true, false, false, true},
        {"lost", {Shot(5), Shot(5)}, {Shot(8), Shot(8)}, "10", "16", false, true, true, false},
        {"tied", {Shot(8), Shot(8)}, {Shot(9), Shot(7)}, "16", "16", true, true, false, false},
        {"two time-outs each", {kTimedOut, kTimedOut}, {kTimedOut, kTimedOut}, "0", "0", true, true, false, false},
        {"one side not shot", {kNone, kNone}, {Shot(8), Shot(8)}, "--", "--", false, false, false, false},
        {"a set list cut short", {}, {Shot(8), Shot(8)}, "--", "--", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeRecord record = Record(1, "2:1");
        record.self_grades[1] = c.mine;
        record.opp_grades[1] = c.theirs;
        engine::GameObject* row = Row(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Read(row, "selfScores/1"), c.selfTotal);
        EXPECT_EQ(Read(row, "oppScores/1"), c.oppTotal);
        EXPECT_EQ(Shown(row, "selfCups/1"), c.selfCup);
        EXPECT_EQ(Shown(row, "oppCups/1"), c.oppCup);
        EXPECT_EQ(Shown(row, "selfNoCups/1"), c.selfEmpty);
        EXPECT_EQ(Shown(row, "oppNoCups/1"), c.oppEmpty);
        EXPECT_EQ(Read(row, "selfScores/0"), "18") << "the other sets as shot";
    }
}

TEST_F(ChallengeHistoryTest, TheShootOffDistanceShowsOnlyPastThreeSetPointsForAValidShot) {
    struct Case {
        const char* score;
        std::optional<OneShotData> mine, theirs;
        const char* selfText;
        const char* oppText;
    };
    // Distances are stored in metres and shown in centimetres with two decimals: 0.0512 becomes
    // "5.12cm". A 4 on either side opens the shoot-off display; at 3:2 both sides stay at "--"
    // although the shots are recorded. A timed-out shot reads "--" while the other side still
    // shows its distance.
    const Case cases[] = {
        {"4:3", Shot(10, 0.0512f), Shot(9, 0.2f), "5.12cm", "20.00cm"},
        {"3:4", kTimedOut, Shot(9, 0.1f), "--", "10.00cm"},
        {"3:2", Shot(10, 0.0512f), Shot(9, 0.2f), "--", "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        ChallengeRecord record = Record(2, c.score);
        // Index 3 holds the shoot-off, one shot a side in the first slot.
        record.self_grades[3] = {c.mine, kNone};
        record.opp_grades[3] = {c.theirs, kNone};
        engine::GameObject* row = Row(record);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Read(row, "selfScores/3"), c.selfText);
        EXPECT_EQ(Read(row, "oppScores/3"), c.oppText);
    }
}

TEST_F(ChallengeHistoryTest, TheOpponentsCardShowsTheRecordsHeadNameAndSocialId) {
    engine::GameObject* row = Row(Record(1, "2:0"));
    ASSERT_NE(row, nullptr);
    FrameDriver::Step();  // the card's own first frame
    EXPECT_TRUE(Shown(row, "oppObj"));
    auto* card = UiDriver::Find(row, "oppObj/opp")->GetComponent<WifiPlayerInfoComponent>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->playerData().head, 5);
    EXPECT_EQ(card->playerData().facebook_id, "null");
    EXPECT_EQ(Read(row, "oppObj/opp/myName"), "Robin");
    EXPECT_EQ(UiDriver::Find(row, "oppObj/opp/head")->GetComponent<engine::Image>()->Sprite(), "head/head_5");
}

// ---- The window.

class ChallengeRecordWindowTest : public ChallengeHistoryTest {
protected:
    void SetUp() override {
        ChallengeHistoryTest::SetUp();
        // Recording starts before the window opens; otherwise the request sent on entry would be
        // missed and the counts below would be one short.
        asks = std::make_unique<BusRecorder>(std::vector<std::string>{Msg::Msg_ChallengeCareer});
        UIManager::Instance()->Show(UIWindowName::ChallengeRecord, false);
        ASSERT_TRUE(FrameDriver::RunUntil(
            [&] { return Window() != nullptr && asks->Count(Msg::Msg_ChallengeCareer) > 0; }, 120));
        root = Window()->GetGameObject();
    }
    static ChallengeRecordWindow* Window() {
        return dynamic_cast<ChallengeRecordWindow*>(UIManager::Instance()->GetWindow(UIWindowName::ChallengeRecord));
    }
    static void Answer(bool ok) { UnsafeMsgCenter::Instance().RunListener(Msg::Msg_ChallengeCareerComplete, ok); }
    // The totals are fixed and do not follow the size of info, so a test can tell the server's
    // figures from a row count: an empty list still says 9.
    static void Store(std::vector<ChallengeRecord> info) {
        ChallengeRecordWrapper reply;
        reply.code = "200";
        ChallengeRecordList list;
        list.info = std::move(info);
        list.total = "9";
        list.win = "44.4%";
        list.lose = "33.3%";
        list.drawn = "22.2%";
        reply.data = list;
        DataCache::Instance().challengeData = reply;
    }
    size_t Rows() const {
        engine::GameObject* list = UiDriver::Find(root, "root");
        return list ? list->GetTransform().ChildCount() : 0;
    }

    std::unique_ptr<BusRecorder> asks;
    engine::GameObject* root = nullptr;
};

TEST_F(ChallengeRecordWindowTest, AFailedAnswerAsksAgainEverySecondWithTheSpinnerUp) {
    EXPECT_TRUE(Shown(root, "waiting"));
    ASSERT_EQ(asks->Count(Msg::Msg_ChallengeCareer), 1u) << "entry asks";
    // One failure is answered in each pass: for n = 2 the count is still 1 after 0.9 s and 2 after
    // 1.1 s. The next failure is sent after the repeated request, so one answer leads to one new
    // request and the wait starts afresh.
    for (size_t n = 2; n <= 4; ++n) {
        Answer(false);
        FrameDriver::RunFor(0.9f);
        EXPECT_EQ(asks->Count(Msg::Msg_ChallengeCareer), n - 1);
        FrameDriver::RunFor(0.2f);
        EXPECT_EQ(asks->Count(Msg::Msg_ChallengeCareer), n);
        EXPECT_TRUE(Shown(root, "waiting"));
    }
    EXPECT_FALSE(Showing(UIWindowName::TipsSingleButton));
    EXPECT_FALSE(Showing(UIWindowName::TipsDoubleButton));
}

TEST_F(ChallengeRecordWindowTest, NineRecordsBuildOverThreeFramesUnderTheServersTotals) {
    Store(std::vector<ChallengeRecord>(9, Record(1, "2:0")));
    Answer(true);
    EXPECT_FALSE(Shown(root, "waiting"));
    EXPECT_EQ(Read(root, "total"), Term("c_Total Games") + ": 9");
    EXPECT_EQ(Read(root, "win"), Term("c_win_rate") + ": 44.4%") << "the server's text unchanged";
    EXPECT_EQ(Read(root, "lose"), Term("c_false_rate") + ": 33.3%");
    EXPECT_EQ(Read(root, "draw"), Term("c-draw_rate") + ": 22.2%");
    // RunUntil stops at the first frame with a row, so the following steps can be checked one by
    // one: 1, then 1 + 4 = 5, then 5 + 4 = 9.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Rows() > 0; }, 3));
    EXPECT_EQ(Rows(), 1u) << "record 0 in the first frame";
    FrameDriver::Step();
    EXPECT_EQ(Rows(), 5u) << "then four a frame";
    FrameDriver::Step();
    EXPECT_EQ(Rows(), 9u);
    EXPECT_FALSE(Shown(root, "empty"));
}

TEST_F(ChallengeRecordWindowTest, AnEmptyHistoryOrAReplyWithoutDataShowsTheNoticeAndCloseBringsTheTopBarBack) {
    Store({});
    Answer(true);
    FrameDriver::Step();
    EXPECT_TRUE(Shown(root, "empty"));
    EXPECT_EQ(Rows(), 0u);
    EXPECT_EQ(Read(root, "total"), Term("c_Total Games") + ": 9");

    // A default reply has no record list; the window, still open, gets it as a second successful
    // answer.
    DataCache::Instance().challengeData = ChallengeRecordWrapper{};
    Answer(true);
    FrameDriver::Step();
    EXPECT_TRUE(Shown(root, "empty"));

    // The close button is clicked once the window accepts input, and the manager may need several
    // frames to destroy it, hence the second wait.
    ASSERT_TRUE(FrameDriver::RunUntil([&] { return Window()->Interactable(); }, 120));
    ASSERT_TRUE(UiDriver::Click(root, "closeBtn"));
    ASSERT_TRUE(FrameDriver::RunUntil([] { return Window() == nullptr; }, 120)) << "destroyed";
    EXPECT_TRUE(Showing(UIWindowName::Top));
}

}  // namespace
