/*
 * Sorts a finished request into one kind of outcome and builds the response that goes with it. The
 * checks run from the outside in: transport, HTTP status, readable header, then the result code.
 * Each check returns at once, so a later one can rely on what the earlier ones established.
 */
#include "src/data/replies/NetReplyReader.h"

#include <array>
#include <string_view>

#include "engine/text/LocalizationTable.h"
#include "src/data/replies/NetBaseData.h"

namespace game {

namespace {

std::string Translate(std::string_view term) { return engine::LocalizationTable::Instance().Translate(term); }

}  // namespace

bool NetReplyReader::IsSuccessCode(const std::string& code) {
    // "1001" and up are answers of the Wi-Fi match host, which take the same road.
    static constexpr std::array<std::string_view, 5> kSuccess = {"200", "201", "1001", "1002", "1007"};
    for (std::string_view success : kSuccess)
        if (code == success) return true;
    return false;
}

NetReplyReader::Reading NetReplyReader::Read(const NetReply& reply,
                                             const std::map<std::string, std::string>& errCode,
                                             bool gameServer) {
    Reading reading;
    if (reply.transportError) {
        reading.kind = Kind::TransportFailure;
        reading.response = NetResponse(true, Translate(kConnectionError), "", true);
        return reading;
    }
    if (reply.status != 200) {
        reading.kind = Kind::HttpStatus;
        reading.response = NetResponse(true, Translate(kConnectionError), "", false);
        return reading;
    }
    // A header parsed earlier is used through a reference and the text is not parsed again. An
    // empty optional behind the pointer still counts as parsed, and leads to NotJson.
    const std::optional<NetBaseData> parsed =
        reply.header ? std::optional<NetBaseData>() : NetBaseData::Parse(reply.decoded);
    const std::optional<NetBaseData>& header = reply.header ? *reply.header : parsed;
    if (!header) {
        reading.kind = Kind::NotJson;
        reading.response = NetResponse(true, Translate(kConnectionError), reply.decoded, true);
        return reading;
    }
    reading.code = header->code;
    if (IsSuccessCode(header->code)) {
        reading.kind = Kind::Success;
        reading.response = NetResponse(false, "", reply.decoded, false);
        return reading;
    }
    // Must precede the term lookup, or "20" would be answered as an ordinary refusal. The response
    // stays default here, so the caller has to look at the kind.
    if (gameServer && header->code == kBreakConnectCode) {
        reading.kind = Kind::BreakConnect;
        return reading;
    }
    // A code without a term in the map falls back to the connection error text, though neither
    // error flag is set.
    auto term = errCode.find(header->code);
    reading.kind = Kind::Refused;
    reading.response = NetResponse(false, Translate(term != errCode.end() ? term->second : kConnectionError),
                                   reply.decoded, false);
    return reading;
}

}  // namespace game
