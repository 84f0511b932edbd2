/*
 * Extracts a code from a server reply in two steps: Parse keeps the header even when no code came
 * with it, and ReadCode reduces every way of having no usable code to nullopt.
 */
#include "src/net/VertificationCondom.h"

#include <nlohmann/json.hpp>

namespace game {

std::optional<VertificationCondom> VertificationCondom::Parse(std::string_view text) {
    std::optional<NetBaseData> header = NetBaseData::Parse(text);
    if (!header) return std::nullopt;
    VertificationCondom reply{*header, std::nullopt};
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return reply;
    const auto code = data->find("code");
    // A code of another type leaves data unset; an empty text is kept here and turned away by
    // ReadCode.
    if (code != data->end() && code->is_string()) reply.data = VertificationData{code->get<std::string>()};
    return reply;
}

std::optional<std::string> VertificationCondom::ReadCode(const NetResponse& response) {
    if (response.IsError) return std::nullopt;
    std::optional<VertificationCondom> reply = Parse(response.Data);
    if (!reply || !reply->data || reply->data->code.empty()) return std::nullopt;
    return reply->data->code;
}

}  // namespace game
