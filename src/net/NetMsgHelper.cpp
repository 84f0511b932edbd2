#include "src/net/NetMsgHelper.h"

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"

namespace game {

namespace {

struct KeyState {
    std::mutex mutex;
    bool loaded = false;
    bool reported = false;
    std::shared_ptr<const std::string> key = std::make_shared<const std::string>();
};

KeyState& State() {
    static KeyState state;
    return state;
}

void ReportKeyFault(KeyState& state, const std::string& why) {
    if (state.reported) return;
    state.reported = true;
    engine::Log::Error(std::string("NetMsgHelper: ") + why +
                       "; server bodies cannot be read or written. Put a " + "text of at least " +
                       std::to_string(NetMsgHelper::KeyLen) + " characters under \"" +
                       NetMsgHelper::kKeyMember + "\" in resources/" + NetMsgHelper::kConfigPath + ".json");
}

// Reads the configured key; empty with the fault logged when it is missing or too short.
std::string ReadConfiguredKey(KeyState& state) {
    auto asset = engine::Resources::Load<engine::TextAsset>(NetMsgHelper::kConfigPath);
    if (!asset) {
        ReportKeyFault(state, "the codec configuration is missing");
        return {};
    }
    nlohmann::json doc = nlohmann::json::parse(asset->Text(), nullptr, false);
    auto it = doc.is_object() ? doc.find(NetMsgHelper::kKeyMember) : doc.end();
    if (!doc.is_object() || it == doc.end() || !it->is_string()) {
        ReportKeyFault(state, "the codec configuration holds no key text");
        return {};
    }
    std::string key = it->get<std::string>();
    if (key.size() < NetMsgHelper::KeyLen) {
        ReportKeyFault(state, "the codec key is too short");
        return {};
    }
    return key;
}

std::shared_ptr<const std::string> CurrentKey() {
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.loaded) {
        state.key = std::make_shared<const std::string>(ReadConfiguredKey(state));
        state.loaded = true;
    }
    if (state.key->empty()) ReportKeyFault(state, "no codec key");
    return state.key;
}

}  // namespace

std::string NetMsgHelper::Compress(std::string_view bytes) {
    std::string error;
    auto out = engine::Gzip::Compress(bytes, &error);
    if (!out) {
        // Only when zlib runs out of memory; nothing sensible can be sent then.
        engine::Log::Error("NetMsgHelper: gzip compression failed: " + error);
        return {};
    }
    return std::move(*out);
}

std::optional<std::string> NetMsgHelper::DeCompress(std::string_view bytes, std::string* error) {
    std::string why;
    auto out = engine::Gzip::Decompress(bytes, kMaxDecompressedBytes, &why);
    if (!out) {
        engine::Log::Error(why + ":" + " NetMsgHelper::DeCompress");
        if (error) *error = why;
    }
    return out;
}

bool NetMsgHelper::Scramble(std::string& bytes, std::string_view key) {
    if (key.size() < KeyLen) return false;
    size_t position = StartPosition;
    for (char& byte : bytes) {
        byte =
            static_cast<char>(static_cast<unsigned char>(byte) ^ static_cast<unsigned char>(key[position]));
        position = (position + JumpIndex) % KeyLen;
    }
    return true;
}

std::string& NetMsgHelper::Encrypt(std::string& bytes) {
    if (bytes.empty()) return bytes;
    Scramble(bytes, *CurrentKey());
    return bytes;
}

std::string& NetMsgHelper::Decrypt(std::string& bytes) { return Encrypt(bytes); }

std::string NetMsgHelper::ToWireAlphabet(std::string base64) {
    for (char& c : base64) {
        if (c == '+')
            c = '.';
        else if (c == '/')
            c = '(';
        else if (c == '=')
            c = ')';
    }
    return base64;
}

std::string NetMsgHelper::FromWireAlphabet(std::string wire) {
    for (char& c : wire) {
        if (c == '.')
            c = '+';
        else if (c == '(')
            c = '/';
        else if (c == ')')
            c = '=';
    }
    return wire;
}

std::string NetMsgHelper::EncodeBody(std::string_view body, bool encrypt) {
    std::string bytes = Compress(body);
    if (encrypt) Encrypt(bytes);
    return ToWireAlphabet(engine::Base64::Encode(bytes));
}

std::optional<std::string> NetMsgHelper::DecodeBody(std::string_view text, bool encrypt, std::string* error) {
    auto bytes = engine::Base64::Decode(FromWireAlphabet(std::string(text)));
    if (!bytes) {
        if (error) *error = "not Base64 text";
        return std::nullopt;
    }
    if (encrypt) Decrypt(*bytes);
    return DeCompress(*bytes, error);
}

bool NetMsgHelper::LoadKey() { return !CurrentKey()->empty(); }

bool NetMsgHelper::SetKey(std::string key) {
    if (key.size() < KeyLen) return false;
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    state.key = std::make_shared<const std::string>(std::move(key));
    state.loaded = true;
    return true;
}

std::string NetMsgHelper::Key() { return *CurrentKey(); }

}  // namespace game
