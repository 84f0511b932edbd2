#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "src/ar/game/ARGameConfig.h"
#include "src/ar/lan/ArFrame.h"
#include "src/ar/lan/KcpSession.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;

const uint32_t kSelf = SessionIdOf("192.168.1.5");
const uint32_t kArFramePeer = SessionIdOf("192.168.1.6");

Bytes Raw(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A frame by hand: `head`, little-endian type and sender, then `payload`.
Bytes Frame(std::string_view head, int32_t type, uint32_t sender, const Bytes& payload = {}) {
    Bytes bytes = Raw(head);
    for (uint32_t value : {static_cast<uint32_t>(type), sender})
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

class ArFrameTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ARGameConfig::self.kcpId = kSelf;
    }
};

TEST_F(ArFrameTest, FramesHaveTheirSizesAndHeader) {
    struct Row {
        DataType type;
        std::function<Bytes()> build;
        size_t size;
    };
    const engine::Vector3 v{1, 2, 3};
    const Row rows[] = {
        {DataType::Relive, [] { return ArFrame::Build(DataType::Relive); }, 17},
        {DataType::Leave, [] { return ArFrame::Build(DataType::Leave); }, 17},
        {DataType::UserInfoAck, [] { return ArFrame::Build(DataType::UserInfoAck); }, 17},
        {DataType::FindArcheryIcon, [] { return ArFrame::Build(DataType::FindArcheryIcon); }, 17},
        {DataType::LeaveAck, [] { return ArFrame::Build(DataType::LeaveAck); }, 17},
        {DataType::SyncServer, [] { return ArFrame::SyncServer(kArFramePeer); }, 21},
        {DataType::StartCounter, [] { return ArFrame::StartCounter(3); }, 21},
        {DataType::Ready, [] { return ArFrame::Ready(2); }, 21},
        {DataType::Shoot, [&] { return ArFrame::Shoot(v, v); }, 65},
        {DataType::Postion, [&] { return ArFrame::Postion(v, {}); }, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        const Bytes frame = row.build();
        ASSERT_EQ(frame.size(), row.size);
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 17),
                  Frame("varnholar", static_cast<int32_t>(row.type), kSelf));
        const auto checked = ArFrame::Check(kSelf, frame);
        ASSERT_TRUE(checked.has_value());
        EXPECT_EQ(checked->type, row.type);
        EXPECT_EQ(checked->payload.size(), row.size - 17);
    }
    const Bytes relive = ArFrame::Build(DataType::Relive);
    EXPECT_EQ(Bytes(relive.begin() + 13, relive.end()), (Bytes{192, 168, 1, 5}));
    EXPECT_EQ(ArFrame::Discovery(kSelf), Frame("varnholar", -1, kSelf));
}

TEST_F(ArFrameTest, PayloadsComeBackAsSent) {
    const engine::Vector3 position{0.25f, -1.5f, 3e-8f};
    const engine::Quaternion rotation{0.1f, 0.2f, 0.3f, 0.9f};
    for (int32_t number = 0; number < 3; ++number) {
        const auto frame = ArFrame::Postion(position, rotation);
        const auto data = ArFrame::ReadPostion(ArFrame::Check(kSelf, frame)->payload);
        EXPECT_EQ(data.number, number) << "the first position frame carries 0";
        EXPECT_EQ(data.position, position);
        EXPECT_EQ(data.rotation.w, rotation.w);
        EXPECT_EQ(data.rotation.x, rotation.x);
    }
    EXPECT_EQ(ARGameConfig::msgId, 3);

    const float big = std::numeric_limits<float>::max(), tiny = std::numeric_limits<float>::denorm_min();
    const engine::Vector3 shots[][2] = {
        {{big, -big, 1e30f}, {tiny, -tiny, std::numeric_limits<float>::min()}},
        {{-0.0f, 123456.789f, -7.25f}, {0.1f, 1.0f / 3.0f, -1e-20f}},
    };
    for (const auto& shot : shots) {
        const auto data =
            ArFrame::ReadShoot(ArFrame::Check(kSelf, ArFrame::Shoot(shot[0], shot[1]))->payload);
        const float sent[] = {shot[0].x, shot[0].y, shot[0].z, shot[1].x, shot[1].y, shot[1].z};
        const float got[] = {data.origin.x, data.origin.y, data.origin.z,
                             data.hitPos.x, data.hitPos.y, data.hitPos.z};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(std::memcmp(&sent[i], &got[i], sizeof(float)), 0) << i;
    }

    struct Counter {
        float seconds;
        int32_t ms;
    };
    for (const Counter& c :
         {Counter{4.9996f, 4999}, Counter{-0.0004f, 0}, Counter{5, 5000}, Counter{-1.5f, -1500},
          Counter{std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()},
          Counter{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        SCOPED_TRACE(c.seconds);
        const Bytes frame = ArFrame::StartCounter(c.seconds);
        int32_t carried = 0;
        std::memcpy(&carried, frame.data() + 17, 4);
        EXPECT_EQ(carried, c.ms);
        EXPECT_FLOAT_EQ(ArFrame::ReadStartCounter(ArFrame::Check(kSelf, frame)->payload), c.ms * 0.001f);
    }
    EXPECT_EQ(ArFrame::ReadSyncServer(ArFrame::Check(kSelf, ArFrame::SyncServer(0xFFFFFFFEu))->payload),
              0xFFFFFFFEu);
    EXPECT_EQ(ArFrame::ReadReady(ArFrame::Check(kSelf, ArFrame::Ready(3))->payload), 3);
}

TEST_F(ArFrameTest, ChecksDropWhatFailsAndKeepState) {
    struct Row {
        const char* name;
        Bytes frame;
        const char* logged;  // null: dropped silently
    };
    const Bytes relive = Frame("varnholar", 7, kArFramePeer);
    const auto cut = [&](size_t size) {
        return Bytes(relive.begin(), relive.begin() + static_cast<long>(size));
    };
    const Row rows[] = {
        {"12 bytes", cut(12), "AR: 长度不够"},
        {"empty", {}, "AR: 长度不够"},
        {"another head", Frame("varnholaR", 7, kArFramePeer), "AR: 格式不对"},
        {"13 bytes with the head", cut(13), nullptr},
        {"16 bytes with the head", cut(16), nullptr},
        {"another sender", Frame("varnholar", 7, kSelf), nullptr},
        {"type 14", Frame("varnholar", 14, kArFramePeer), nullptr},
        {"type -1", Frame("varnholar", -1, kArFramePeer), nullptr},
        {"a Ready without payload", Frame("varnholar", 12, kArFramePeer), nullptr},
        {"a SyncMap of 7 bytes", Frame("varnholar", 0, kArFramePeer, Bytes(7)), nullptr},
        {"a Postion of 59 bytes", Frame("varnholar", 2, kArFramePeer, Bytes(59)), nullptr},
        {"a Shoot of 47 bytes", Frame("varnholar", 5, kArFramePeer, Bytes(47)), nullptr},
        {"a UserInfo that does not parse", Frame("varnholar", 4, kArFramePeer, Raw("{\"kcpId\":")), nullptr},
        {"a UserInfo that is no object", Frame("varnholar", 4, kArFramePeer, Raw("[1]")), nullptr},
        {"a UserInfo with a negative id", Frame("varnholar", 4, kArFramePeer, Raw("{\"kcpId\":-1}")), nullptr},
        {"a Hit with text for an id", Frame("varnholar", 6, kArFramePeer, Raw("{\"hitUuid\":\"5\"}")), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        log.Clear();
        const int32_t msgId = ARGameConfig::msgId;
        EXPECT_FALSE(ArFrame::Check(kArFramePeer, row.frame).has_value());
        EXPECT_EQ(log.Lines().size(), row.logged ? 1u : 0u);
        if (row.logged) {
            EXPECT_TRUE(log.Contains(row.logged));
        }
        EXPECT_EQ(ARGameConfig::msgId, msgId);
        EXPECT_TRUE(ARGameConfig::users.empty());
    }
    // Valid ones, whatever was dropped before them.
    EXPECT_TRUE(ArFrame::Check(kArFramePeer, Frame("varnholar", 7, kArFramePeer)).has_value()) << "a 17-byte Relive";
    EXPECT_TRUE(ArFrame::Check(kArFramePeer, Frame("varnholar", 1, kArFramePeer)).has_value())
        << "Collaboration, ignored later";
    EXPECT_TRUE(ArFrame::Check(kArFramePeer, Frame("varnholar", 0, kArFramePeer, Bytes(8))).has_value());
    const auto hit = ArFrame::Check(kArFramePeer, Frame("varnholar", 6, kArFramePeer, Raw("{\"hitUuid\":5,\"x\":[]}")));
    ASSERT_TRUE(hit && hit->hit);
    EXPECT_EQ(*hit->hit, (ArHitData{0, 5}));
}

TEST_F(ArFrameTest, RecordsWriteTheirKeyOrderAndReadAnyOrder) {
    ArUser user;
    user.kcpId = kSelf;
    user.deviceName = "Pixel";
    user.bow = 10101;
    user.arrow = 20101;
    const std::string canonical = "{\"kcpId\":" + std::to_string(kSelf) +
                                  ",\"deviceName\":\"Pixel\",\"serverKcpId\":0,\"bow\":10101,\"arrow\":20101,"
                                  "\"alive\":true,\"playerNum\":1,"
                                  "\"isReady\":false,\"showArcheryIcon\":false,\"leaveAck\":false}";
    EXPECT_EQ(user.ToJson(), canonical);
    const std::string reordered =
        "{\"leaveAck\":false,\"arrow\":20101,\"deviceName\":\"Pixel\",\"bow\":10101,\"kcpId\":" +
        std::to_string(kSelf) + ",\"extra\":{\"a\":[1,2]},\"alive\":true}";
    EXPECT_EQ(ArUser::FromJson(reordered), user);
    EXPECT_EQ(ArUser::FromJson("{}"), ArUser{});
    EXPECT_FALSE(ArUser::FromJson("{\"bow\":2147483648}").has_value()) << "out of int32";
    EXPECT_FALSE(ArUser::FromJson("{\"alive\":1}").has_value());
    EXPECT_FALSE(ArUser::FromJson("{\"kcpId\":1.5}").has_value());

    for (const char* raw : {"say \"hi\"\\ now", "Ünïcødé 手机", "tab\there\n"}) {
        const std::string name = raw;
        SCOPED_TRACE(name);
        user.deviceName = name;
        const std::string text = user.ToJson();
        for (unsigned char c : text) EXPECT_LT(c, 0x80) << "non-ASCII text is escaped";
        const auto back = ArUser::FromJson(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->deviceName, name);
    }
    const auto frame = ArFrame::UserInfo(user);
    const auto checked = ArFrame::Check(kSelf, frame);
    ASSERT_TRUE(checked && checked->user);
    EXPECT_EQ(*checked->user, user);

    EXPECT_EQ((ArHitData{3, 4}).ToJson(), "{\"shootUuid\":3,\"hitUuid\":4}");
    EXPECT_EQ(ArHitData::FromJson("{\"hitUuid\":4,\"shootUuid\":3}"), (ArHitData{3, 4}));
}

TEST_F(ArFrameTest, DiscoveryAnswersOnlyAnUnacknowledgedPeerSpeakingForItself) {
    const Bytes good = Frame("varnholar", -1, kArFramePeer);
    struct Row {
        const char* name;
        Bytes datagram;
        std::optional<uint32_t> source;
        bool acked;
        bool answered;
    };
    const Row rows[] = {
        {"a new peer", good, kArFramePeer, false, true},
        {"13 bytes", Bytes(good.begin(), good.begin() + 13), kArFramePeer, false, false},
        {"16 bytes", Bytes(good.begin(), good.begin() + 16), kArFramePeer, false, false},
        {"another head", Frame("varnholaX", -1, kArFramePeer), kArFramePeer, false, false},
        {"a frame type", Frame("varnholar", 4, kArFramePeer), kArFramePeer, false, false},
        {"our own id", Frame("varnholar", -1, kSelf), kSelf, false, false},
        {"a peer that acknowledged", good, kArFramePeer, true, false},
        {"an id not its source's", good, SessionIdOf("192.168.1.7"), false, false},
        {"a source the layer does not know", good, std::nullopt, false, false},
        {"longer than 17 bytes", Frame("varnholar", -1, kArFramePeer, Bytes(3)), kArFramePeer, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ARGameConfig::usersAck.clear();
        if (row.acked) ARGameConfig::usersAck.Set(kArFramePeer, true);
        EXPECT_EQ(ArFrame::CheckDiscovery(row.datagram, kSelf, row.source).has_value(), row.answered);
    }
    ARGameConfig::usersAck.Set(kArFramePeer, false);
    EXPECT_TRUE(ArFrame::CheckDiscovery(good, kSelf, kArFramePeer).has_value()) << "only a true entry silences";
}

}  // namespace
}  // namespace game
