#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Scrambles local files (the level progress, the WeChat record) into printable text and back: gzip, an XOR
// with the first KeyLen characters of the key, standard Base64. The built-in key is the "localKey" member of
// "config/codec" (not the server codec's "key"); it must stay the same for as long as such files exist.
// Main thread, except Scramble, Compress and Encrypt, which read no resources and any thread may call.
class StringEncrypt {
public:
    static constexpr size_t KeyLen = 50;
    static constexpr const char* kConfigPath = "config/codec";
    static constexpr const char* kKeyMember = "localKey";

    // An empty key selects the built-in key; a given key needs at least KeyLen characters. nullopt, with the
    // reason logged, when the key is unusable or zlib fails.
    static std::optional<std::string> GetEncryptString(std::string_view str, std::string_view key);
    // GetEncryptString's work once the key is known: `usableKey` is ResolveKey's answer. nullopt, logged,
    // when zlib fails. For a record file's writer thread (RecordFile::WriteEncoded).
    static std::optional<std::string> Scramble(std::string_view str, std::string_view usableKey);
    // nullopt, logged, for text that is not Base64 or not a gzip stream after the XOR.
    static std::optional<std::string> GetDecryptString(std::string_view str, std::string_view key);

    static std::optional<std::string> Compress(std::string_view bytes);
    static std::optional<std::string> DeCompress(std::string_view bytes);
    // The XOR of byte i with key character (i mod KeyLen); its own inverse. The key must be a usable one.
    static std::string Encrypt(std::string_view bytes, std::string_view key);
    static std::string Decrypt(std::string_view bytes, std::string_view key) { return Encrypt(bytes, key); }

    // The key a caller's `key` stands for (the built-in one when empty); nullopt, logged, when unusable.
    static std::optional<std::string> ResolveKey(std::string_view key);

    // Test fault: asked before every compression, on the thread that compresses; true makes that
    // compression fail as zlib does without memory. An empty function removes it.
    static void SetCompressionFaultForTests(std::function<bool()> fault);
};

}  // namespace game
