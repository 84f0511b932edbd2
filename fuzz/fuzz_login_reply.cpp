// libFuzzer target: the login reply as it arrives decoded, through the reader of the login record and
// the one-line form the refused-login log writes. A reply is read whole or refused with the member that
// failed; the record depends on the JSON values only (the same reply written compactly reads the same);
// and the logged form of any accepted record is made without throwing and starts with the player id.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "src/data/player/LoginCondom.h"
#include "src/data/store/JsonMapper.h"

namespace {

using fuzz::Check;
using game::JsonMapper;
using game::LoginCondom;

std::optional<LoginCondom> Read(std::string_view text, std::string& error) {
    std::optional<LoginCondom> condom =
        JsonMapper::ReadObject<LoginCondom>(text, JsonMapper::Mode::Plain, error);
    Check(condom.has_value() == error.empty(), "a login reply is read or refused with a reason");
    return condom;
}

std::string Logged(const LoginCondom& condom) {
    return condom.code + "|" + condom.success + "|" + condom.data.ToString() + "|" + condom.data.user_tag +
           (condom.data.asymmetric ? "|asymmetric" : "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::string error;
    const std::optional<LoginCondom> condom = Read(input, error);
    if (!condom) return 0;

    const std::string logged = Logged(*condom);
    Check(condom->data.ToString().rfind("user_id: " + condom->data.user_id, 0) == 0,
          "the logged record starts with the player id");

    // An accepted reply is a JSON object; its compact form holds the same values.
    const std::string compact = nlohmann::json::parse(input).dump();
    const std::optional<LoginCondom> again = Read(compact, error);
    Check(again.has_value() && Logged(*again) == logged, "the compact form of a reply reads the same");
    return 0;
}
