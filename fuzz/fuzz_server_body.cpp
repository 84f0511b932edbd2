// libFuzzer target: a game server request's body past the head, as GameServer::ReadBody reads it: the form
// (Url::DecodeForm), its field "data" in the game's codec, the size and nesting bounds, the JSON. The first
// byte says what the rest is: 0, the form as it arrives; 1, the wire text of "data"; anything else, the
// decoded body itself, encoded here so that the bounds and the JSON are reached. Holds: a refused body says
// why; a read one is a JSON object nested at most kMaxJsonDepth deep, which writes out and reads back the
// same; a decoded body is read exactly when it is a JSON object within the bounds; a form that decodes
// encodes back to the same fields.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/net/Url.h"
#include "fuzz/FuzzSupport.h"
#include "server/GameCall.h"
#include "server/GameServer.h"
#include "src/net/NetMsgHelper.h"

namespace {

using fuzz::Check;
using nlohmann::json;

constexpr size_t kMaxBodyBytes = 64 * 1024;

std::optional<json> Read(const std::string& form) {
    std::string why;
    std::optional<json> body = server::GameServer::ReadBody(form, kMaxBodyBytes, why);
    Check(body.has_value() != !why.empty(), "a body is read, or refused with the reason");
    if (!body) return body;
    Check(body->is_object(), "a read body is a JSON object");
    const std::string text = body->dump();
    Check(server::NestsWithin(text, server::kMaxJsonDepth), "a read body nests within the bound");
    Check(json::parse(text) == *body, "a read body writes out and reads back the same");
    return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keyed = game::NetMsgHelper::LoadKey();
    Check(keyed, "the codec key loads");
    if (size == 0) return 0;
    const std::string rest(fuzz::Text(data + 1, size - 1));
    switch (data[0]) {
        case 0: {
            if (const std::optional<engine::Url::Fields> fields = engine::Url::DecodeForm(rest)) {
                Check(engine::Url::DecodeForm(engine::Url::EncodeForm(*fields)) == fields,
                      "a decoded form encodes back to the same fields");
            }
            Read(rest);
            break;
        }
        case 1:
            Read(engine::Url::EncodeForm({{server::GameServer::kFormField, rest}}));
            break;
        default: {
            const std::optional<json> body = Read(engine::Url::EncodeForm(
                {{"other", "x"},
                 {server::GameServer::kFormField, game::NetMsgHelper::EncodeBody(rest, true)}}));
            const bool readable =
                rest.size() <= kMaxBodyBytes && server::NestsWithin(rest, server::kMaxJsonDepth);
            const json direct = readable ? json::parse(rest, nullptr, false) : json(json::value_t::discarded);
            Check(body.has_value() == direct.is_object(),
                  "a decoded body is read when it is an object in bounds");
            if (body) Check(*body == direct, "the body read is the body sent");
            break;
        }
    }
    return 0;
}
