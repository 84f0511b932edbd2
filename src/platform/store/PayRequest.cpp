#include "src/platform/store/PayRequest.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

namespace {

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<PayRequest> PayRequest::Parse(const std::vector<std::string>& args, std::string& error) {
    PayRequest request;
    if (args.size() == 2 && !args[0].empty() && args[0].front() == '{') {
        nlohmann::json record = nlohmann::json::parse(args[0], nullptr, false);
        if (!record.is_object() || !record.contains("id") || !record["id"].is_string() ||
            record["id"].get<std::string>().empty()) {
            error = "the product record is not a JSON object with a text member \"id\"";
            return std::nullopt;
        }
        request.form = Form::RecordConsumable;
        request.sku = record["id"].get<std::string>();
        request.record = args[0];
    } else if (args.size() == 2) {
        request.form = Form::SkuConsumable;
        request.sku = args[0];
    } else if (args.size() == 4) {
        request.form = Form::SkuNameAmount;
        request.sku = args[0];
        request.productName = args[1];
        request.description = args[2];
        auto amount = ParseInt(args[3]);
        if (!amount || *amount < 0) {
            error = "the amount \"" + args[3] + "\" is not a whole number of hundredths";
            return std::nullopt;
        }
        request.amount = *amount;
    } else {
        error = "expected 2 or 4 arguments, got " + std::to_string(args.size());
        return std::nullopt;
    }
    if (request.sku.empty()) {
        error = "the sku is empty";
        return std::nullopt;
    }
    if (request.form != Form::SkuNameAmount) {
        auto consumable = ParseInt(args[1]);
        if (!consumable || (*consumable != 0 && *consumable != 1)) {
            error = "the consumable flag \"" + args[1] + "\" is neither 0 nor 1";
            return std::nullopt;
        }
        request.consumable = *consumable == 1;
    }
    return request;
}

}  // namespace game
