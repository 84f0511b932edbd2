/*
 * Turns a reward or purchase reply into a code, a success text and optional balances. Null with an
 * error text means a malformed reply; a refusal by the server still parses and is left to the
 * caller to judge.
 */
#include "src/shop/purchase/CoinShopCondom.h"

#include <nlohmann/json.hpp>

#include "src/data/replies/NetBaseData.h"

namespace game {

std::optional<CoinShopCondom> CoinShopCondom::Parse(std::string_view text, std::string& error) {
    const std::optional<NetBaseData> header = NetBaseData::Parse(text);
    if (!header) {
        error = "the reply is not an object with a text or number code";
        return std::nullopt;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    CoinShopCondom reply;
    // The header's default code would read a reply without one as accepted.
    if (doc.contains("code") && !doc["code"].is_null()) reply.code = header->code;
    reply.success = header->success;
    auto data = doc.find("data");
    // Absent or null data is valid and leaves the balances unset.
    if (data == doc.end() || data->is_null()) return reply;
    if (!data->is_object()) {
        error = "the reply's data is not an object";
        return std::nullopt;
    }
    JsonMapper::Reader reader(*data, JsonMapper::Mode::Plain);
    CoinShopData balances;
    balances.Map(reader);
    // One unreadable field rejects the whole reply, so half-filled balances never reach a caller.
    if (!reader.Ok()) {
        error = reader.Error();
        return std::nullopt;
    }
    reply.data = balances;
    return reply;
}

}  // namespace game
