// Its own test program: it replaces the global operator new to count what the code under test allocates.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/Gzip.h"
#include "src/ar/lan/KcpDatagramReader.h"
#include "src/ar/lan/KcpSession.h"
#include "src/net/NetMsgHelper.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "tests/alloc/CountingNew.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

// Allocations made on this thread since it was made.
class Allocations {
public:
    // The largest block is one value per thread, so making a second counter also restarts Largest
    // for one that is still in use.
    Allocations() : start_(alloc_test::AllocationsSoFar()) { alloc_test::ResetLargest(); }
    long long Count() const { return alloc_test::AllocationsSoFar() - start_; }
    size_t Largest() const { return alloc_test::LargestBlock(); }

private:
    long long start_;
};

// Counts its calls and adds up int payloads; a message without a payload raises calls but leaves
// sum alone. An instance with nests set must not listen to the message it sends, or it would call
// itself without end.
class Listening : public engine::Component {
public:
    void On(const funmsg::Payload& payload) {
        if (const int* value = PayloadAs<int>(payload)) sum += *value;
        ++calls;
        if (nests)
            UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_RequestHalloweenBoxInfoComplete);
    }
    long long calls = 0;
    long long sum = 0;
    bool nests = false;  // dispatches another message from within its own call
};

class AllocationTest : public testing_support::GameTest {};

TEST_F(AllocationTest, ADispatchAllocatesNothing) {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listening>();
    auto* outerListener = engine::GameObject::Create("outer")->AddComponent<Listening>();
    outerListener->nests = true;
    // Both name strings are built before counting starts, since their own heap room would
    // otherwise be counted.
    const std::string textName = "Msg_GetAsymmetricMatchInfo";  // past any short-string room
    bus.Register(MessageDefine::Msg_GetAsymmetricMatchInfo, funmsg::Bind(listener, &Listening::On));
    bus.Register(MessageDefine::Msg_RequestHalloweenBoxInfoComplete, funmsg::Bind(listener, &Listening::On));
    bus.Register("Msg_OuterNotificationOfTheTest", funmsg::Bind(outerListener, &Listening::On));
    const std::string outer = "Msg_OuterNotificationOfTheTest";

    constexpr int kDispatches = 1000;
    Allocations counted;
    for (int i = 0; i < kDispatches; ++i) {
        bus.RunListener(MessageDefine::Msg_RequestHalloweenBoxInfoComplete);
        bus.RunListener(MessageDefine::Msg_GetAsymmetricMatchInfo, i);
        bus.RunListener(textName, 1);
        bus.RunListener(textName.c_str());  // the same text through a pointer that is not a constant
    }
    for (int i = 0; i < kDispatches; ++i) bus.RunListener(outer);  // and one more within each
    // Read before the checks, so nothing the test framework allocates gets into the number.
    const long long made = counted.Count();

    EXPECT_EQ(made, 0) << "allocations in " << 6 * kDispatches << " dispatches";
    // The first loop reaches this listener four times per pass and the second once, through the
    // nested dispatch. The outer calls themselves are the sixth thousand in the message above.
    EXPECT_EQ(listener->calls, 5 * kDispatches);
    EXPECT_EQ(outerListener->calls, kDispatches);
    // The payloads 0 to 999 add up to 499500, and the thousand dispatches by textName add 1 each,
    // giving 500500.
    EXPECT_EQ(listener->sum, kDispatches * (kDispatches - 1) / 2 + kDispatches);
}

// Datagrams from sources past the bound of unknown ones are dropped without a session, a copy or (after
// the first) a log line within the second.
TEST_F(AllocationTest, TheSessionReaderRefusesUnknownSourcesWithoutAllocating) {
    KcpLanConfig config;
    config.ownAddress = "10.0.0.1";
    // With a bound of zero, the very first unknown source is already one too many.
    config.maxUnknownSources = 0;
    SessionManager::Configure(config);
    KcpDatagramReader reader;
    const std::vector<uint8_t> datagram(64, 1);
    reader.Handle(datagram, 0xC0A80109, 40000);  // the first refusal logs
    Allocations counted;
    // Every pass uses a new address, so remembering the last refused source would not be enough to
    // pass.
    for (uint32_t i = 0; i < 1000; ++i) reader.Handle(datagram, 0xC0A80200 + i, 40000);
    const long long made = counted.Count();
    EXPECT_EQ(made, 0) << "allocations in 1000 refusals";
    EXPECT_EQ(SessionManager::Instance()->size(), 1u) << "only the own session";
    // The manager is shared by the whole program, so this configuration is not left behind for
    // another test.
    SessionManager::destroy();
}

// Returns exactly bytes characters: the loop runs to at least that length, the text is cut to
// bytes - 2 and the closing two are added. The cut may fall inside a row, so the result need not
// be valid JSON. The multiplied row numbers keep the rows from being identical; bytes must be at
// least 2.
std::string JsonBody(size_t bytes) {
    std::string body = R"({"code":"200","data":[)";
    for (int row = 0; body.size() < bytes; ++row)
        body += R"({"user_id":"u-)" + std::to_string(row * 7919 % 100003) + R"(","score":")" +
                std::to_string(row * 31337 % 99991) + R"("},)";
    body.resize(bytes - 2);
    return body + "]}";
}

TEST_F(AllocationTest, TheCodecWritesEachResultOnceAtItsFinalSize) {
    ASSERT_TRUE(NetMsgHelper::SetKey(std::string(NetMsgHelper::KeyLen, 'k')));
    for (size_t size : {size_t{4096}, size_t{65536}, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        const std::string body = JsonBody(size);
        std::string wire;
        long long encoding = 0;
        {
            // The inner scope ends this count before decoding gets its own; wire and encoding are
            // declared outside to outlive it.
            Allocations counted;
            wire = NetMsgHelper::EncodeBody(body, true);
            encoding = counted.Count();
        }
        EXPECT_EQ(encoding, 2) << "the gzip stream and the wire text";

        Allocations counted;
        auto back = NetMsgHelper::DecodeBody(wire, true);
        const long long decoding = counted.Count();
        // Taken before the comparisons below, which could allocate a larger block themselves.
        const size_t largestBlock = counted.Largest();
        ASSERT_EQ(back, body);
        EXPECT_EQ(decoding, 2) << "the gzip stream and the body, never regrown";
        // For the 4096 character body this is 4097, which leaves no room for a buffer that doubles
        // as it grows.
        EXPECT_EQ(largestBlock, body.size() + 1) << "the body exactly (and its terminator)";
    }
}

TEST_F(AllocationTest, AStreamThatOverstatesItsLengthCannotMakeTheReaderReserveIt) {
    std::string stream = *engine::Gzip::Compress("a short reply");
    // A gzip stream ends with its uncompressed length, low byte first. These bytes read
    // 0x7ffffff0, that is 2147483632, just below the 2147483648 passed to Decompress, so the claim
    // does not exceed that number.
    stream.replace(stream.size() - 4, 4, "\xf0\xff\xff\x7f", 4);  // claims nearly 2 GiB
    Allocations counted;
    std::string error;
    EXPECT_FALSE(engine::Gzip::Decompress(stream, size_t{1} << 31, &error).has_value());
    // Deflate expands by at most about 1032 to 1, so a 40 byte stream allows a block of 41281
    // bytes, far from the claimed length.
    EXPECT_LE(counted.Largest(), stream.size() * 1032 + 1) << "what the input could expand to, at most";
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace game
