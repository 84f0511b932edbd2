#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Digests and byte/text conversion. Stateless; safe on any thread (the game calls it on the main thread).
//
// Digest texts are two hexadecimal digits per byte, in byte order, no separators. File paths are relative to
// the app's data folder (engine::FileStore rules: one leading "/" means the folder root). Algorithm names are
// "md5" or "sha1", letter case ignored; any other name, or none, is refused with a logged error.
class Util {
public:
    using Bytes = std::vector<uint8_t>;
    enum class Encoding { Ascii, Utf8 };

    // MD5 of the whole file in lower-case hex; the empty text for a missing (or refused) path. A file that
    // exists but cannot be read also answers the empty text, with a logged error.
    static std::string Md5HashFile(std::string_view path);
    // As Md5HashFile with SHA-1 (40 lower-case hex digits).
    static std::string Sh1HashFile(std::string_view path);
    // With the algorithm chosen by name: nullopt when the name is refused; the empty text for a missing file.
    static std::optional<std::string> Md5HashFile(std::string_view path,
                                                  std::optional<std::string_view> algName);

    // Digest of the stream's remaining bytes; nullopt when the name is refused or the stream fails mid-way.
    static std::optional<Bytes> Md5HashData(std::istream& stream, std::optional<std::string_view> algName);
    // Digest of bytes held in memory; same refusals.
    static std::optional<Bytes> HashBytes(std::string_view bytes, std::optional<std::string_view> algName);

    // MD5 of the text's UTF-8 bytes in upper-case hex.
    static std::string Md5Hash(std::string_view text);

    static std::string BytesToHexString(std::span<const uint8_t> bytes);      // upper case
    static std::string ByteArrayToHexString(std::span<const uint8_t> bytes);  // lower case

    // Texts are UTF-8. ASCII turns every byte (decoding) or code point (encoding) above 127 into '?'; UTF-8
    // decoding turns every byte of an invalid sequence into U+FFFD.
    static std::string BytesToString(std::span<const uint8_t> bytes, Encoding encoding = Encoding::Ascii);
    static Bytes StringToBytes(std::string_view text, Encoding encoding = Encoding::Ascii);
};

}  // namespace game
