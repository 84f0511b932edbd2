#include "src/platform/social/WechatTokenStore.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/Base64.h"
#include "src/data/store/DataCipher.h"

namespace game {

namespace {

constexpr size_t kKeyBytes = DataCipher::kKeyBytes;
using Key = DataCipher::Key;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Read on every call: the resource cache keeps the asset, and tests may swap resource folders.
std::optional<Key> LoadKey() {
    std::string error;
    std::optional<nlohmann::json> config =
        engine::Resources::LoadJsonObject(WechatTokenStore::kConfigPath, error);
    if (config) {
        auto it = config->find(WechatTokenStore::kKeyMember);
        if (it != config->end() && it->is_string() && it->get<std::string>().size() == 2 * kKeyBytes) {
            const std::string hex = it->get<std::string>();
            Key key{};
            bool ok = true;
            for (size_t i = 0; i < kKeyBytes && ok; ++i) {
                const int high = HexDigit(hex[2 * i]);
                const int low = HexDigit(hex[2 * i + 1]);
                ok = high >= 0 && low >= 0;
                key[i] = static_cast<unsigned char>(high * 16 + low);
            }
            if (ok) return key;
        }
        error = std::string("no text of ") + std::to_string(2 * kKeyBytes) + " hex digits under \"" +
                WechatTokenStore::kKeyMember + "\"";
    }
    engine::Log::Error(std::string("WeChat token store: no usable key (") + error +
                       "); tokens are neither stored nor read. Fix resources/" +
                       WechatTokenStore::kConfigPath + ".json");
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WechatTokenStore::Seal(std::string_view token, std::string_view member) {
    if (token.empty()) return std::string();
    std::optional<DataCipher::Key> key = LoadKey();
    if (!key) return std::nullopt;
    std::string error;
    std::optional<std::string> sealed = DataCipher(*key).Seal(token, error, member);
    if (!sealed) {
        engine::Log::Error("WeChat token store: sealing the " + std::string(member) + " failed: " + error);
        return std::nullopt;
    }
    return kPrefix + engine::Base64::Encode(*sealed);
}

std::optional<std::string> WechatTokenStore::Open(std::string_view sealed, std::string_view member) {
    if (sealed.empty()) return std::string();
    const std::string what = "WeChat token store: the stored " + std::string(member);
    const std::string_view prefix(kPrefix);
    if (sealed.substr(0, prefix.size()) != prefix) {
        engine::Log::Error(what + " is not sealed; refused");
        return std::nullopt;
    }
    std::optional<std::string> raw = engine::Base64::Decode(sealed.substr(prefix.size()));
    if (!raw) {
        engine::Log::Error(what + " is malformed; refused");
        return std::nullopt;
    }
    std::optional<DataCipher::Key> key = LoadKey();
    if (!key) return std::nullopt;
    std::string error;
    std::optional<std::string> plain = DataCipher(*key).Open(*raw, error, member);
    if (!plain) {
        engine::Log::Error(what + " is refused: " + error);
        return std::nullopt;
    }
    return plain;
}

}  // namespace game
