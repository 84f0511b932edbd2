// libFuzzer target: server reply texts through the body decoding, the reading of the reply into the caller's
// NetResponse, and the log masking; plus the encode/decode round trip of arbitrary bodies.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/data/replies/LogMask.h"
#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/net/NetMsgHelper.h"
#include "src/shop/purchase/CoinShopCondom.h"

namespace {

using fuzz::Check;

const std::map<std::string, std::string>& ErrorTable() {
    static const std::map<std::string, std::string> table = {{"2", "Not enough Cash"}, {"1003", "time out"}};
    return table;
}

// A balance reply either reads, with both balances when it has data, or says why not.
void ReadBalances(const std::string& decoded) {
    std::string error;
    const std::optional<game::CoinShopCondom> reply = game::CoinShopCondom::Parse(decoded, error);
    Check(reply.has_value() || !error.empty(), "a balance reply that does not read says why");
}

void ReadReply(const std::string& decoded) {
    game::NetReply reply;
    reply.status = 200;
    reply.decoded = decoded;
    const auto reading = game::NetReplyReader::Read(reply, ErrorTable());
    switch (reading.kind) {
        case game::NetReplyReader::Kind::NotJson:
            Check(
                reading.response.NetWorkError && reading.response.IsError && reading.response.Data == decoded,
                "a reply that is not JSON is a network error that keeps the text");
            break;
        case game::NetReplyReader::Kind::Success:
        case game::NetReplyReader::Kind::Refused:
            Check(!reading.response.NetWorkError && !reading.response.IsError &&
                      reading.response.Data == decoded,
                  "a JSON reply reaches the caller whole, as no error");
            Check(game::NetBaseData::Parse(decoded).has_value(), "a JSON reply has a readable header");
            ReadBalances(decoded);
            break;
        case game::NetReplyReader::Kind::BreakConnect:
            Check(reading.code == game::NetReplyReader::kBreakConnectCode,
                  "a broken connection is reported with its code");
            break;
        case game::NetReplyReader::Kind::TransportFailure:
        case game::NetReplyReader::Kind::HttpStatus:
            Check(false, "an HTTP 200 answer is neither a transport failure nor a status");
    }
    game::LogMask::Reply(decoded);
    game::LogMask::RequestBody(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keyLoaded = game::NetMsgHelper::LoadKey();
    Check(keyLoaded, "the codec key loads");
    const std::string input(fuzz::Text(data, size));

    // A reply text as it arrives, with and without the scramble.
    for (bool encrypt : {true, false}) {
        if (auto decoded = game::NetMsgHelper::DecodeBody(input, encrypt)) {
            Check(decoded->size() <= game::NetMsgHelper::kMaxDecompressedBytes,
                  "a decoded body stays in its bound");
            ReadReply(*decoded);
        }
    }
    // The same bytes as an already decoded reply (random input rarely survives the decoding).
    ReadReply(input);

    // Whatever goes in comes back out, in the wire alphabet only.
    const std::string wire = game::NetMsgHelper::EncodeBody(input, true);
    for (char c : wire) {
        Check((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '(' || c == ')',
              "an encoded body uses the wire alphabet only");
    }
    auto back = game::NetMsgHelper::DecodeBody(wire, true);
    Check(back.has_value() && *back == input, "an encoded body decodes to what went in");
    return 0;
}
