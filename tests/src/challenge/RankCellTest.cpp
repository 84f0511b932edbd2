/*
 * Fills ranking and ladder rows from made-up records and checks the name, head, flag, coins, box,
 * frame and opacity they end up with. What a row shows depends on the UserData caches, the
 * Facebook login and the IP country, so the table-driven fills set these before MakeRow is called.
 * A BusRecorder catches the name and picture requests a fill sends; the answers are published by
 * hand on the message centre once the caches hold the result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/challenge/rank/RankCell.h"
#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/util/TextureDownloadUnit.h"
#include "tests/src/challenge/RankFixture.h"
#include "tests/support/BusRecorder.h"
#include "tests/support/FrameDriver.h"

namespace game {
namespace {

using testing_support::BusRecorder;
using testing_support::FrameDriver;

const std::string kDownloaded = UserData::kDownloadedHeadSprite;

// What the fill asked of the background service, as "message:key".
std::vector<std::string> Asked(const BusRecorder& bus) {
    // Order and repeats are kept, because a fill may ask twice: the case with a Facebook id and
    // nothing cached expects Msg_RequesteFB:123 two times.
    std::vector<std::string> asked;
    for (const BusRecorder::Message& m : bus.Messages()) {
        // The background service takes only a shared unit: a unit by value would be dropped there.
        if (const auto* unit = m.As<std::shared_ptr<const TextureDownloadUnit>>()) {
            asked.push_back(m.name + ":" + (*unit)->id() + "@" + (*unit)->path());
        } else if (const auto* id = m.As<std::string>()) {
            asked.push_back(m.name + ":" + *id);
        }
    }
    return asked;
}

class RankCellTest : public rank_test::RankTest {
protected:
    void SetUp() override {
        RankTest::SetUp();
        // Made after the base set-up, so the recorder holds only what the test itself causes; it
        // is released before the base tears down, in reverse order.
        bus = std::make_unique<BusRecorder>(
            std::vector<std::string>{MessageDefine::Msg_RequesteFB, MessageDefine::Msg_DownLoadHead});
    }
    void TearDown() override {
        bus.reset();
        RankTest::TearDown();
    }
    std::unique_ptr<BusRecorder> bus;
};

TEST_F(RankCellTest, FillPicksNameAndHeadBySocialIdLoginAndCaches) {
    // One fill per case. An empty cachedName or cachedHead means that nothing is cached, and an
    // empty asked list means that the fill must not send either request.
    struct Case {
        const char* what;
        std::string socialId;
        bool facebookLogin;
        std::string cachedName;  // under the social id
        std::string cachedHead;  // key of a downloaded picture
        std::string userName;
        std::string userId;
        std::string headUrl;
        int headId;
        bool ladder;
        std::string name;
        std::string head;
        std::vector<std::string> asked;
    };
    // clang-format off
    const Case cases[] = {
        // what, social id, Facebook login, cached name, cached picture, user_name, user_id, head_url,
        // head_id, ladder row: name, head, requests
        {"no social id, a picture address: keyed by the player id", "", true, "", "", "Ann", "u7",
         "http://h/a.png", 0, false, "Ann", "head/head_1", {"Msg_DownLoadHead:u7@http://h/a.png"}},
        {"no social id, cached picture of the player id", "", true, "", "u7", "Ann", "u7", "http://h/a.png",
         0, false, "Ann", kDownloaded + "u7", {}},
        {"\"null\" name falls back to the account name", "", false, "", "", "null", "u7", "", 5, false,
         "account_u7", "head/head_5", {}},
        {"facebook id, no cached name", "123", true, "", "", "Ann", "u7", "", 0, false, "Ann", "head/head_1",
         {"Msg_RequesteFB:123", "Msg_RequesteFB:123"}},
        {"facebook id, cached name and picture", "123", true, "Bob", "123", "Ann", "u7", "", 0, false, "Bob",
         kDownloaded + "123", {}},
        {"facebook id on the own ranking row", "123", true, "Bob", "123", "Ann", "me", "", 0, false, "MyName",
         kDownloaded + "123", {}},
        {"facebook id on the own ladder row", "123", true, "Bob", "123", "Ann", "me", "", 0, true, "Bob",
         kDownloaded + "123", {}},
        {"facebook id, not logged in to Facebook", "123", false, "Bob", "", "", "u7", "", 0, false,
         "account_u7", "head/head_1", {"Msg_RequesteFB:123"}},
        {"apple account asks nothing", "apple.42", true, "", "", "Ann", "u7", "", 0, false, "Ann",
         "head/head_1", {}},
        {"wechat id downloads under the id", "wx_9", true, "", "", "Ann", "u7", "http://h/w.png", 0, true,
         "Ann", "head/head_1", {"Msg_DownLoadHead:wx_9@http://h/w.png"}},
        {"wechat id with a cached picture", "wx_9", true, "", "wx_9", "Ann", "u7", "http://h/w.png", 0, false,
         "Ann", kDownloaded + "wx_9", {}},
        {"\"null\" counts as a wechat id for the picture", "null", true, "", "", "Ann", "u7",
         "http://h/n.png", 0, false, "Ann", "head/head_1", {"Msg_DownLoadHead:null@http://h/n.png"}},
        {"a built-in head wins", "123", true, "Bob", "123", "Ann", "u7", "", 8, false, "Bob", "head/head_8", {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData& user = UserData::GetInstance();
        // UserData is shared by all cases, so its maps are emptied first; a picture left under
        // "123" would replace the request that a later case expects.
        user.fbNames.clear();
        user.heads.clear();
        if (!c.cachedName.empty()) user.fbNames[c.socialId] = c.cachedName;
        if (!c.cachedHead.empty()) user.heads[c.cachedHead] = std::make_shared<const std::string>("png");
        fakes->social.heldUserId = c.facebookLogin ? "fb-self" : "";
        bus->Clear();
        RankCellData data = Row(c.userId, c.userName);
        data.facebook_id = c.socialId;
        data.head_url = c.headUrl;
        data.head_id = c.headId;
        // Both branches meet in a RankCell pointer, so the checks below run alike on ladder and
        // ranking rows. The own row differs between them, showing MyName in the ranking but the
        // cached Bob in the ladder.
        RankCell* cell = c.ladder ? MakeRow<LadderCell>(kLadderRow, data) : MakeRow<RankCell>(kRankRow, data);
        ASSERT_NE(cell, nullptr);
        engine::GameObject* row = cell->GetGameObject();
        EXPECT_EQ(TextAt(row, "playerName"), c.name);
        EXPECT_EQ(SpriteAt(row, "head"), c.head);
        EXPECT_EQ(Asked(*bus), c.asked);
        // Of the ids used here, the empty, the numeric and the apple one are not WeChat ids, while
        // the literal text "null" is.
        EXPECT_EQ(cell->IsWechat(), c.socialId == "wx_9" || c.socialId == "null");
        EXPECT_EQ(TextAt(row, "rank"), "4");
        EXPECT_EQ(SpriteAt(row, "headFrame"), "head/head_frame_2");
        // The frame step completes the destroy, so the row no longer listens to the bus when the
        // next case starts.
        engine::World::Instance().Destroy(row);
        FrameDriver::Step();
    }
    EXPECT_TRUE(log.Contains("FFFFFFFFFFFFF_RANKNAME: 123___Bob"));
}

TEST_F(RankCellTest, FlagCoinsAndBoxFollowTheRecord) {
    struct Case {
        std::string country;
        std::string ipCountry;  // decides IsUseTPEFlag
        std::string flag;
    };
    // The same TW record shows TPE with CN as the IP country and TW with US, and a country code
    // without a flag of its own falls back to AC.
    const Case cases[] = {
        {"TW", "CN", "game_flag/TPE"}, {"TW", "US", "game_flag/TW"},   {"TPE", "US", "game_flag/TW"},
        {"JP", "US", "game_flag/JP"},  {"../x", "US", "game_flag/AC"},
    };
    engine::Application::SetSystemLanguage("English");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country + " on " + c.ipCountry);
        DataCache::Instance().IPData = IpData{c.ipCountry, "", ""};
        RankCellData data = Row("u7", "Ann");
        data.country = c.country;
        LadderCell* cell = MakeRow<LadderCell>(kLadderRow, data);
        ASSERT_NE(cell, nullptr);
        FrameDriver::Step(2);  // the flag arrives from the asynchronous loader
        EXPECT_EQ(SpriteAt(cell->GetGameObject(), "flag"), c.flag);
        // The stored country is turned into TPE whichever flag is shown: with US as the IP country
        // the sprite is TW while the record reads TPE.
        if (c.country == "TW") {
            EXPECT_EQ(cell->data().country, "TPE");
        }
        engine::World::Instance().Destroy(cell->GetGameObject());
    }

    RankCellData data = Row("u7", "Ann");
    data.rank_reward_box_id = 3;
    // Id 3 and quality 1 differ, so a sprite numbered by the quality would fail the check.
    data.rank_reward_box_quality = 1;
    LadderCell* boxed = MakeRow<LadderCell>(kLadderRow, data);
    data.rank_reward_box_id = 0;
    LadderCell* plain = MakeRow<LadderCell>(kLadderRow, data);
    ASSERT_TRUE(boxed && plain);
    EXPECT_TRUE(boxed->GetGameObject()->FindChild("boxImg")->ActiveSelf());
    EXPECT_EQ(SpriteAt(boxed->GetGameObject(), "boxImg"), "chest/ui_chest_3");
    EXPECT_FALSE(plain->GetGameObject()->FindChild("boxImg")->ActiveSelf());

    EXPECT_EQ(TextAt(plain->GetGameObject(), "coin"), "WIN  1234");
    // No row is refilled here; the text alone has to follow the language switch, keeping the
    // number it was given.
    engine::LocalizationTable::Instance().SetCurrentLanguage("Chinese");
    EXPECT_EQ(TextAt(plain->GetGameObject(), "coin"), "赢得  1234");
}

TEST_F(RankCellTest, EventsActOnlyForTheRowsOwnKeys) {
    UserData& user = UserData::GetInstance();
    user.selectHead = 9;
    user.selectHeadFrame = 4;
    RankCellData mine = Row("me", "Me");
    RankCellData other = Row("u7", "Ann");
    other.facebook_id = "123";
    other.user_name = "Ann";
    fakes->social.heldUserId = "fb-self";
    RankCell* own = MakeRow<RankCell>(kRankRow, mine);
    RankCell* theirs = MakeRow<RankCell>(kRankRow, other);
    ASSERT_TRUE(own && theirs);
    UnsafeMsgCenter& center = UnsafeMsgCenter::Instance();

    // The event carries only a key, so the picture must be in UserData before it is sent; the row
    // then looks it up under that key.
    user.heads["123"] = std::make_shared<const std::string>("png");
    center.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("456"));
    EXPECT_EQ(SpriteAt(theirs->GetGameObject(), "head"), "head/head_1") << "another key";
    EXPECT_EQ(SpriteAt(own->GetGameObject(), "head"), "head/head_1");
    center.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("123"));
    EXPECT_EQ(SpriteAt(theirs->GetGameObject(), "head"), kDownloaded + "123");
    // The own row has no social id and therefore answers to its player id. It shows head 9 from
    // selectHead, although no picture is cached under "me".
    center.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("me"));
    EXPECT_EQ(SpriteAt(own->GetGameObject(), "head"), "head/head_9") << "the own row takes the selected head";

    user.fbNames["123"] = "Bob";
    center.RunListener(MessageDefine::Msg_FBRequested, std::string("999"));
    EXPECT_EQ(TextAt(theirs->GetGameObject(), "playerName"), "Ann");
    center.RunListener(MessageDefine::Msg_FBRequested, std::string("123"));
    EXPECT_EQ(TextAt(theirs->GetGameObject(), "playerName"), "Bob");

    // This message has no key: each row decides by its record, so the own one takes frame 4 from
    // selectHeadFrame and the other keeps frame 2.
    center.RunListener(MessageDefine::Msg_HeadFrameChange);
    EXPECT_EQ(SpriteAt(own->GetGameObject(), "headFrame"), "head/head_frame_4");
    EXPECT_EQ(SpriteAt(theirs->GetGameObject(), "headFrame"), "head/head_frame_2");

    // The record already held changes nothing; another one fills the row again.
    engine::GameObject* nameObject = theirs->GetGameObject()->FindChild("playerName");
    // The hand-written text works as a marker, since a fill would overwrite it with Bob.
    nameObject->GetComponent<engine::Text>()->SetText("edited");
    RankCellData same = theirs->data();
    theirs->Refresh(same);
    EXPECT_EQ(TextAt(theirs->GetGameObject(), "playerName"), "edited");
    // One changed field is enough to make the record different, and the whole row is filled again,
    // not just the rank.
    same.rank = "1";
    theirs->Refresh(same);
    EXPECT_EQ(TextAt(theirs->GetGameObject(), "rank"), "1");
    EXPECT_EQ(TextAt(theirs->GetGameObject(), "playerName"), "Bob");

    // Destroyed rows stop listening.
    engine::World::Instance().Destroy(theirs->GetGameObject());
    FrameDriver::Step();
    // Nothing is compared after this point: the two events only have to run without reaching the
    // destroyed row.
    center.RunListener(MessageDefine::Msg_FBRequested, std::string("123"));
    center.RunListener(MessageDefine::Msg_HeadDownloaded, std::string("123"));
}

TEST_F(RankCellTest, RowsWhollyOutsideTheVisibleWindowAreTransparent) {
    RankCell* cell = MakeRow<RankCell>(kRankRow, Row("u7", "Ann"));
    ASSERT_NE(cell, nullptr);
    auto* rect = cell->GetGameObject()->GetComponent<engine::RectTransform>();
    auto* scroll = content->GetComponent<engine::RectTransform>();
    const float half = rect->GetRect().height / 2;
    ASSERT_GT(half, 0);
    struct Case {
        float rowY;
        float contentY;
        float opacity;
    };
    // Heights run downwards from 0 at the window's top to -800 at its bottom, and the content's
    // offset is added to the row's. With an offset of 200, a row at -900 - half has its upper edge
    // at -700, inside the window.
    const Case cases[] = {
        {half + 1, 0, 0},         // wholly above
        {half - 1, 0, 1},         // its lower edge inside
        {-800 - half - 1, 0, 0},  // wholly below
        {-800 - half + 1, 0, 1},  // its upper edge inside
        {-900 - half, 200, 1},    // scrolled into view
        {0, 900, 0},              // scrolled out above
    };
    for (const Case& c : cases) {
        rect->SetAnchoredPosition({0, c.rowY});
        scroll->SetAnchoredPosition({0, c.contentY});
        FrameDriver::Step();
        EXPECT_FLOAT_EQ(cell->Opacity(), c.opacity) << c.rowY << " " << c.contentY;
    }
}

}  // namespace
}  // namespace game
