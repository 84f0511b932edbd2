/*
 * Checks how the JSON text of a wheel reply becomes a LuckyWheelData record, without a server or a
 * window. The text goes through SyncReply::Read, whose result covers the envelope and holds the
 * record separately, so a reply can be read while its data is refused. The first test goes through
 * a table of data parts, the second looks at the cells and ids of one full reply.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/data/cache/LuckyWheelData.h"
#include "src/data/replies/SyncReply.h"

namespace game {
namespace {

// "spin/info" replies shaped as the server sends them, read as the home panel and the wheels read them.
TEST(LuckyWheelDataTest, SpinInfoRepliesReadAsTheWheelStateTable) {
    const std::string cells = R"([{"item_id":800,"count":200},{"item_id":900,"count":5}])";
    // With `reads` false the envelope is still accepted but `data` stays empty, and the three
    // values after it are not compared.
    struct Case {
        const char* name;
        std::string data;
        bool reads;
        int cost;
        bool discount;
        int videoTime;
    };
    // A reply without video_time leaves 100 in the record, which keeps "not sent" apart from the 0
    // of a ready video. The cell lists may be left out as well.
    const Case cases[] = {
        {"full reply, badge on",
         R"({"cost":0,"super_cost":60,"discount":true,"resource_id":1,"super_resource_id":2,"video_time":3600,)"
         R"("lists":)" + cells + R"(,"super_lists":)" + cells + R"(,"special_list":[],"super_special_list":[]})",
         true, 0, true, 3600},
        {"paid, badge off, video ready", R"({"cost":100,"super_cost":60,"discount":false,"video_time":0})", true,
         100, false, 0},
        {"no video_time key", R"({"cost":100,"discount":false})", true, 100, false, 100},
        {"video cool-down running", R"({"cost":0,"video_time":1234})", true, 0, false, 1234},
        {"discount as a number is not a reply of this record", R"({"cost":0,"discount":1})", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string reply = R"({"code":"200","success":"true","data":)" + c.data + "}";
        const auto read = SyncReply<LuckyWheelData>::Read(reply, JsonMapper::Mode::Plain);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->data.has_value(), c.reads) << read->error;
        // A refused record has no value, so the field checks below must not dereference it.
        if (!c.reads) continue;
        EXPECT_EQ(read->data->cost, c.cost);
        EXPECT_EQ(read->data->discount, c.discount);
        EXPECT_EQ(read->data->video_time, c.videoTime);
    }
}

// The four lists hold 2, 1, 1 and 0 cells and the two ids differ, so most mix-ups between normal
// and super keys would show.
TEST(LuckyWheelDataTest, TheFullReplyKeepsBothWheelsCellsAndResourceIds) {
    const std::string reply =
        R"({"code":"200","success":"true","data":{"cost":0,"super_cost":60,"discount":true,"resource_id":7,)"
        R"("super_resource_id":8,"video_time":5,"lists":[{"item_id":800,"count":200},{"item_id":10102,"count":3}],)"
        R"("super_lists":[{"item_id":900,"count":20}],"special_list":[{"item_id":112,"count":0}],)"
        R"("super_special_list":[]}})";
    const auto read = SyncReply<LuckyWheelData>::Read(reply, JsonMapper::Mode::Plain);
    // The message needs its own test for null, since the assertion also fails when there is no
    // reply to take an error from.
    ASSERT_TRUE(read && read->data) << (read ? read->error : "not a reply");
    const LuckyWheelData& wheel = *read->data;
    EXPECT_EQ(wheel.resource_id, 7);
    EXPECT_EQ(wheel.super_resource_id, 8);
    ASSERT_EQ(wheel.lists.size(), 2u);
    EXPECT_EQ(wheel.lists[1].item_id, 10102);
    EXPECT_EQ(wheel.lists[1].count, 3);
    ASSERT_EQ(wheel.super_lists.size(), 1u);
    EXPECT_EQ(wheel.super_lists[0].count, 20);
    EXPECT_EQ(wheel.special_list.size(), 1u);
    EXPECT_TRUE(wheel.super_special_list.empty());
}

}  // namespace
}  // namespace game
