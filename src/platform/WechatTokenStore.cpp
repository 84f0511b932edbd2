/*
 * Encrypts WeChat tokens for storage with AES-256-GCM and opens them again. Seal produces a prefix
 * followed by the Base64 of nonce, cipher text and tag; Open takes the same layout apart and
 * refuses anything that does not verify. Both load the key from the configuration on each call and
 * bind the member name into the tag, so a text sealed for one member does not open as another. An
 * empty token stays empty both ways, while nullopt means failure.
 */
#include "src/platform/WechatTokenStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/Base64.h"

namespace game {

namespace {

// Key, nonce and tag sizes of the cipher. They also fix the stored layout, so changing one makes
// tokens already stored unreadable.
constexpr size_t kKeyBytes = 32;
constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;

using Key = std::array<unsigned char, kKeyBytes>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Negative, so LoadKey can tell a bad character from the digit 0.
    return -1;
}

// Read on every call: the resource cache keeps the asset, and tests may swap resource folders.
std::optional<Key> LoadKey() {
    std::string error;
    std::optional<nlohmann::json> config =
        engine::Resources::LoadJsonObject(WechatTokenStore::kConfigPath, error);
    if (config) {
        auto it = config->find(WechatTokenStore::kKeyMember);
        // The exact length is checked first, which keeps the indexing in the loop within the text.
        if (it != config->end() && it->is_string() && it->get<std::string>().size() == 2 * kKeyBytes) {
            const std::string hex = it->get<std::string>();
            Key key{};
            bool ok = true;
            // Two digits make one byte, high digit first: "a3" gives 10 * 16 + 3 = 163. A bad
            // digit stops the loop, and the half-filled key is not returned.
            for (size_t i = 0; i < kKeyBytes && ok; ++i) {
                const int high = HexDigit(hex[2 * i]);
                const int low = HexDigit(hex[2 * i + 1]);
                ok = high >= 0 && low >= 0;
                key[i] = static_cast<unsigned char>(high * 16 + low);
            }
            if (ok) return key;
        }
        // Replaces the loader's error when the file was read but its key member is unusable, so
        // the log line below names the real cause.
        error = std::string("no text of ") + std::to_string(2 * kKeyBytes) + " hex digits under \"" +
                WechatTokenStore::kKeyMember + "\"";
    }
    engine::Log::Error(std::string("WeChat token store: no usable key (") + error +
                       "); tokens are neither stored nor read. Fix resources/" +
                       WechatTokenStore::kConfigPath + ".json");
    return std::nullopt;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::optional<std::string> WechatTokenStore::Seal(std::string_view token, std::string_view member) {
    // Answered before the key is loaded, so clearing a token works without a usable key.
    if (token.empty()) return std::string();
    std::optional<Key> key = LoadKey();
    if (!key) return std::nullopt;
    // One buffer holds all three parts: a token of 20 bytes needs 12 + 20 + 16 = 48. The cipher
    // text is as long as the token, because GCM adds no padding.
    std::string out(kNonceBytes + token.size() + kTagBytes, '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + token.size();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    int tail = 0;
    // The order is fixed: a fresh random nonce, the key, the member name as authenticated data
    // (null output), the token, and the tag last, which exists only after the final step. A nonce
    // must not repeat under one key, so it is drawn anew for each call.
    const bool ok =
        ctx && RAND_bytes(nonce, kNonceBytes) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &written, Bytes(member), static_cast<int>(member.size())) ==
            1 &&
        EVP_EncryptUpdate(ctx.get(), cipher, &written, Bytes(token), static_cast<int>(token.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + written, &tail) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
    if (!ok) {
        engine::Log::Error("WeChat token store: sealing the " + std::string(member) + " failed in OpenSSL");
        return std::nullopt;
    }
    return kPrefix + engine::Base64::Encode(out);
}

std::optional<std::string> WechatTokenStore::Open(std::string_view sealed, std::string_view member) {
    if (sealed.empty()) return std::string();
    const std::string what = "WeChat token store: the stored " + std::string(member);
    const std::string_view prefix(kPrefix);
    // Text without the prefix, such as a plain token, is refused and not passed through.
    if (sealed.substr(0, prefix.size()) != prefix) {
        engine::Log::Error(what + " is not sealed; refused");
        return std::nullopt;
    }
    std::optional<std::string> raw = engine::Base64::Decode(sealed.substr(prefix.size()));
    // Nonce and tag alone take 28 bytes; the check also keeps the subtraction below from wrapping
    // around.
    if (!raw || raw->size() < kNonceBytes + kTagBytes) {
        engine::Log::Error(what + " is malformed; refused");
        return std::nullopt;
    }
    std::optional<Key> key = LoadKey();
    if (!key) return std::nullopt;
    const auto* nonce = Bytes(*raw);
    const unsigned char* cipher = nonce + kNonceBytes;
    // With 48 decoded bytes this leaves 48 - 12 - 16 = 20 for the token.
    const size_t cipherBytes = raw->size() - kNonceBytes - kTagBytes;
    std::array<unsigned char, kTagBytes> tag{};
    // Copied because OpenSSL takes the expected tag through a pointer to non-const data.
    std::copy(cipher + cipherBytes, cipher + cipherBytes + kTagBytes, tag.begin());
    std::string plain(cipherBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    int tail = 0;
    // Decryption fills `plain` before the tag is compared. Only the final step proves that key,
    // nonce, member name and cipher text all match, so the tag must be set before it and `plain`
    // may be returned only after it succeeds.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key->data(), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &written, Bytes(member), static_cast<int>(member.size())) ==
            1 &&
        EVP_DecryptUpdate(ctx.get(), out, &written, cipher, static_cast<int>(cipherBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) == 1;
    if (!ok) {
        engine::Log::Error(what +
                           " does not open under the configured key (altered or sealed under another "
                           "key); refused");
        return std::nullopt;
    }
    return plain;
}

}  // namespace game
