#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// AES-256-GCM over one whole text. A sealed text is nonce (12 random bytes, fresh for every seal) | cipher
// text | tag (16 bytes), so a sealed text is 28 bytes longer than the plain one; opening checks the tag, so
// an altered text or one sealed under another key is refused instead of read as garbage. Any thread.
class DataCipher {
public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kNonceBytes = 12;
    static constexpr size_t kTagBytes = 16;
    using Key = std::array<unsigned char, kKeyBytes>;

    explicit DataCipher(const Key& key) : key_(key) {}

    // `associated` is authenticated but not stored: a text opens only with the same associated text (binds a
    // sealed value to its place). nullopt with the reason in `error` when OpenSSL fails.
    std::optional<std::string> Seal(std::string_view plain, std::string& error,
                                    std::string_view associated = {}) const;
    // nullopt with the reason in `error` for a text too short, altered, sealed under another key or with
    // another associated text.
    std::optional<std::string> Open(std::string_view sealed, std::string& error,
                                    std::string_view associated = {}) const;

private:
    Key key_;
};

}  // namespace game
