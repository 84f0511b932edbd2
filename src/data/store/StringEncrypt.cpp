#include "src/data/store/StringEncrypt.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/net/Base64.h"
#include "engine/net/Gzip.h"

namespace game {

namespace {

// A scrambled local file is a few kilobytes; this bounds what a hostile stream can make us allocate.
constexpr size_t kMaxPlainBytes = 16 * 1024 * 1024;

// The test fault; compressions on the writer thread ask it while a test sets it.
std::mutex faultMutex;
std::function<bool()> compressionFault;

bool CompressionFault() {
    std::lock_guard lock(faultMutex);
    return compressionFault && compressionFault();
}

}  // namespace

void StringEncrypt::SetCompressionFaultForTests(std::function<bool()> fault) {
    std::lock_guard lock(faultMutex);
    compressionFault = std::move(fault);
}

std::optional<std::string> StringEncrypt::ResolveKey(std::string_view key) {
    if (!key.empty()) {
        if (key.size() >= KeyLen) return std::string(key);
        engine::Log::Error("StringEncrypt: a key of " + std::to_string(key.size()) +
                           " characters was given; pass one of at least " + std::to_string(KeyLen) +
                           " or the empty key for the built-in one");
        return std::nullopt;
    }
    // Read on every call: the resource cache keeps the asset, and tests may swap resource folders.
    std::string error;
    std::optional<nlohmann::json> config = engine::Resources::LoadJsonObject(kConfigPath, error);
    if (config) {
        auto it = config->find(kKeyMember);
        if (it != config->end() && it->is_string() && it->get<std::string>().size() >= KeyLen)
            return it->get<std::string>();
        error = std::string("no text of at least ") + std::to_string(KeyLen) + " characters under \"" +
                kKeyMember + "\"";
    }
    engine::Log::WarningOnce(std::string("StringEncrypt: the built-in key cannot be read (") + error +
                             "); local scrambled files are neither read nor written. Fix resources/" +
                             kConfigPath + ".json");
    return std::nullopt;
}

std::optional<std::string> StringEncrypt::Compress(std::string_view bytes) {
    std::string error = "the test fault";
    std::optional<std::string> out =
        CompressionFault() ? std::nullopt : engine::Gzip::Compress(bytes, &error);
    if (!out) engine::Log::Error("StringEncrypt: compression failed: " + error);
    return out;
}

std::optional<std::string> StringEncrypt::DeCompress(std::string_view bytes) {
    std::string error;
    std::optional<std::string> out = engine::Gzip::Decompress(bytes, kMaxPlainBytes, &error);
    if (!out) engine::Log::Error("StringEncrypt: " + error + ":not a gzip stream after unscrambling");
    return out;
}

std::string StringEncrypt::Encrypt(std::string_view bytes, std::string_view key) {
    std::string out(bytes);
    if (key.size() < KeyLen) return out;
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % KeyLen]);
    return out;
}

std::optional<std::string> StringEncrypt::GetEncryptString(std::string_view str, std::string_view key) {
    std::optional<std::string> usable = ResolveKey(key);
    if (!usable) return std::nullopt;
    return Scramble(str, *usable);
}

std::optional<std::string> StringEncrypt::Scramble(std::string_view str, std::string_view usableKey) {
    std::optional<std::string> packed = Compress(str);
    if (!packed) return std::nullopt;
    return engine::Base64::Encode(Encrypt(*packed, usableKey));
}

std::optional<std::string> StringEncrypt::GetDecryptString(std::string_view str, std::string_view key) {
    std::optional<std::string> usable = ResolveKey(key);
    if (!usable) return std::nullopt;
    std::optional<std::string> bytes = engine::Base64::Decode(str);
    if (!bytes) {
        engine::Log::Error("StringEncrypt: the text is not Base64; nothing was unscrambled");
        return std::nullopt;
    }
    return DeCompress(Decrypt(*bytes, *usable));
}

}  // namespace game
