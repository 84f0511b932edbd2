#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The body codec every party of the game server protocol shares (the server client, the Wi-Fi host, the test
// server): UTF-8 text, gzip, a repeating-key XOR over the first KeyLen characters of the key, Base64 with
// "+",
// "/" and "=" written as ".", "(" and ")". Bytes travel in std::string.
//
// The key is the member "key" of the resource "config/codec" (same value for every party). It is read once,
// through the resource store, so the first use (or LoadKey) must happen on the main thread; after that every
// operation is safe from any thread. Encrypt and Decrypt change the caller's buffer in place.
class NetMsgHelper {
public:
    static constexpr const char* kConfigPath = "config/codec";
    static constexpr const char* kKeyMember = "key";
    static constexpr size_t KeyLen = 50;
    static constexpr size_t StartPosition = 0;
    static constexpr size_t JumpIndex = 1;
    // A reply inflating past this is refused like a broken stream (a gzip bomb costs at most this much).
    static constexpr size_t kMaxDecompressedBytes = 16u * 1024 * 1024;

    // One complete gzip stream of `bytes`.
    static std::string Compress(std::string_view bytes);
    // The data of a gzip stream; nullopt for anything else or past kMaxDecompressedBytes. The failure goes
    // to the error log ("<why>:" and where) and to `error`.
    static std::optional<std::string> DeCompress(std::string_view bytes, std::string* error = nullptr);

    // XOR with the key from StartPosition, stepping JumpIndex modulo KeyLen. Its own inverse. Without a
    // usable key the bytes stay as they are and the fault is logged (once).
    static std::string& Encrypt(std::string& bytes);
    static std::string& Decrypt(std::string& bytes);
    // The same scramble with a key of the caller's (at least KeyLen characters; shorter keys refuse).
    static bool Scramble(std::string& bytes, std::string_view key);

    // Standard Base64 to the wire alphabet and back.
    static std::string ToWireAlphabet(std::string base64);
    static std::string FromWireAlphabet(std::string wire);

    // The encoding steps: compress, scramble when `encrypt`, Base64 in the wire alphabet.
    static std::string EncodeBody(std::string_view body, bool encrypt);
    // The decoding steps backwards. nullopt with `error` for text that is not wire Base64, bytes that are
    // not one whole gzip stream, or a stream past the bound. No log besides DeCompress's line.
    static std::optional<std::string> DecodeBody(std::string_view text, bool encrypt,
                                                 std::string* error = nullptr);

    // Reads the key from the resources when not read yet; answers whether a usable key is in place.
    // Main thread.
    static bool LoadKey();
    // Replaces the key (a tool that takes it from elsewhere). Shorter than KeyLen: refused, false.
    static bool SetKey(std::string key);
    // The key in use (empty when none could be read).
    static std::string Key();
};

}  // namespace game
