#include "src/net/NetMsgHelper.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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
    static_assert(JumpIndex == 1 && StartPosition < KeyLen,
                  "the runs below walk the key one character a byte");
    if (key.size() < KeyLen) return false;
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    const auto* mask = reinterpret_cast<const unsigned char*>(key.data());
    // Runs of bytes between two wraps of the key, eight bytes a step within a run.
    size_t position = StartPosition;
    for (size_t done = 0; done < bytes.size(); position = 0) {
        const size_t run = std::min(bytes.size() - done, KeyLen - position);
        unsigned char* out = data + done;
        const unsigned char* in = mask + position;
        size_t i = 0;
        for (; i + sizeof(uint64_t) <= run; i += sizeof(uint64_t)) {
            uint64_t word, keyWord;
            std::memcpy(&word, out + i, sizeof word);
            std::memcpy(&keyWord, in + i, sizeof keyWord);
            word ^= keyWord;
            std::memcpy(out + i, &word, sizeof word);
        }
        for (; i < run; ++i) out[i] ^= in[i];
        done += run;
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

namespace {

// Base64 written with ".", "(" and ")" in place of "+", "/" and "="; read with either sign, as the codec
// always has (it turned the wire signs into the standard ones and decoded that).
constexpr engine::Base64::Alphabet kWire =
    engine::Base64::Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.(", ')')
        .Reading('+', '.')
        .Reading('/', '(')
        .Reading('=', ')');

}  // namespace

std::string NetMsgHelper::EncodeBody(std::string_view body, bool encrypt) {
    std::string bytes = Compress(body);
    if (encrypt) Encrypt(bytes);
    return engine::Base64::Encode(bytes, kWire);
}

std::optional<std::string> NetMsgHelper::DecodeBody(std::string_view text, bool encrypt, std::string* error) {
    auto bytes = engine::Base64::Decode(text, kWire);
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
