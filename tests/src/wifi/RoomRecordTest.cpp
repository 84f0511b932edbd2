/*
 * Pins down how a room record turns into text and back. One fixture room supplies the expected
 * JSON for the round trip and the base text from which the refusal cases swap single members.
 * Parsing is also given a set of known arenas, so a well-formed record can still be turned down
 * for its entryId.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/wifi/lobby/room.h"

namespace game {
namespace {

const std::set<int> kArenas = {1, 2, 7};

room Fixture() {
    room r;
    r.show_id = "4711";
    // 263 - 256 = 7, the head expected in the text below.
    r.head = static_cast<uint8_t>(263);  // head 263 of a layout with more heads: its low 8 bits
    r.count = 1;
    r.bet = 500;
    r.entryName = "arena_2";
    r.entryId = 2;
    r.id = "dev-a";
    r.name = "Ann";
    return r;
}

TEST(RoomRecordTest, ToBytesIsTheElevenMembersInOrderWithoutWhiteSpace) {
    EXPECT_EQ(Fixture().ToBytes(),
              R"({"show_id":"4711","head":7,"count":1,"bet":500,"entryName":"arena_2","entryId":2,"id":"dev-a",)"
              R"("name":"Ann","recvStamp":0,"created":false,"ip":""})");
    std::string error;
    const auto back = room::ToObject(Fixture().ToBytes(), kArenas, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ToBytes(), Fixture().ToBytes());
}

TEST(RoomRecordTest, ReceivedBytesThatAreNoPlayableRoomAreRefused) {
    const std::string good = Fixture().ToBytes();
    const auto with = [&good](const std::string& key, const std::string& value) {
        const size_t at = good.find("\"" + key + "\":");
        // Skips the key, its two quotes and the colon: for "count" that is 5 + 3 = 8 characters.
        const size_t start = at + key.size() + 3;
        // A quoted value is searched from its closing quote, so a comma or brace inside the text
        // cannot end it early.
        const size_t end = good.find_first_of(",}", good[start] == '"' ? good.find('"', start + 1) : start);
        return good.substr(0, start) + value + good.substr(end);
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", "not a room at all, just text"},
        {"a JSON list", "[1,2,3,4,5,6,7,8,9,10,11]"},
        {"count as text", with("count", "\"1\"")},
        {"created as a number", with("created", "1")},
        {"bet beyond 64 bits", with("bet", "18446744073709551616")},
        {"head beyond 8 bits", with("head", "300")},
        {"a name over 64 characters", with("name", "\"" + std::string(65, 'n') + "\"")},
        {"an arena this game does not have", with("entryId", "99")},
        {"a member missing", R"({"show_id":"1","head":1,"count":1,"bet":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(room::ToObject(c.bytes, kArenas, error));
        // A refusal has to give its reason as well.
        EXPECT_FALSE(error.empty());
    }
    // 64 characters still pass, which with the 65 refused above fixes the limit exactly.
    std::string error;
    EXPECT_TRUE(room::ToObject(with("name", "\"" + std::string(64, 'n') + "\""), kArenas, error)) << error;
}

TEST(RoomRecordTest, DisplayNamesTheRoomByNumberAndHostNotDevice) {
    const std::string line = Fixture().Display();
    EXPECT_NE(line.find("4711"), std::string::npos);
    EXPECT_NE(line.find("Ann"), std::string::npos);
    EXPECT_EQ(line.find("dev-a"), std::string::npos);
}

}  // namespace
}  // namespace game
