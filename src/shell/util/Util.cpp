/*
 * Computes MD5 and SHA-1 digests through OpenSSL and converts between bytes, hexadecimal and text.
 * The digest functions pick the algorithm by name and share Digest, which takes a feeding function
 * so that a stream and a block in memory go through the same steps. HashFile adds the path checks
 * and then digests the opened file as a stream. Its empty optional means a refused name, its empty
 * text a file that gave no digest.
 */
#include "src/shell/util/Util.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/text/TextEncoding.h"

namespace game {

namespace {

// Lets unique_ptr free the digest context on each way out of Digest, early returns included.
struct CtxFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// The digest for a name, or null with the refusal logged.
const EVP_MD* Algorithm(std::optional<std::string_view> algName) {
    if (!algName) {
        engine::Log::Error("Util: algName 不能为 null");
        return nullptr;
    }
    if (engine::TextEncoding::EqualsIgnoreCase(*algName, "sha1")) return EVP_sha1();
    if (engine::TextEncoding::EqualsIgnoreCase(*algName, "md5")) return EVP_md5();
    engine::Log::Error("Util: algName 只能使用 sha1 或 md5 (got \"" + std::string(*algName) + "\")");
    return nullptr;
}

// Feeds `feed(update)` into one digest; `feed` answers false when its source failed.
template <class Feed>
std::optional<Util::Bytes> Digest(const EVP_MD* md, Feed&& feed) {
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
        engine::Log::Error("Util: the digest could not be started");
        return std::nullopt;
    }
    // A failed update is remembered here because `feed` does not hear of it; later blocks are
    // skipped and the check before EVP_DigestFinal_ex turns the failure into nullopt.
    bool updated = true;
    auto update = [&](const void* data, size_t size) {
        if (updated && EVP_DigestUpdate(ctx.get(), data, size) != 1) updated = false;
    };
    if (!feed(update)) return std::nullopt;
    // Sized for the longest digest OpenSSL can write, then cut to the length it reports: 16 bytes
    // for MD5, 20 for SHA-1.
    Util::Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (!updated || EVP_DigestFinal_ex(ctx.get(), out.data(), &size) != 1) {
        engine::Log::Error("Util: the digest could not be completed");
        return std::nullopt;
    }
    out.resize(size);
    return out;
}

std::string Hex(std::span<const uint8_t> bytes, const char* digits) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x3A gives digits[3] and then digits[10], which is "3a" with the
        // lower-case table.
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0x0F]);
    }
    return out;
}

std::string LowerHex(std::span<const uint8_t> bytes) { return Hex(bytes, "0123456789abcdef"); }

// Missing or refused path: nullopt answer "" by the callers. Refusals are logged by FileStore.
std::optional<std::string> HashFile(std::string_view path, std::optional<std::string_view> algName) {
    // Checked before the path, so a refused name gives nullopt even when the file is missing.
    const EVP_MD* md = Algorithm(algName);
    if (!md) return std::nullopt;
    if (!engine::FileStore::Exists(path)) return std::string();
    std::ifstream in(engine::FileStore::FullPath(path), std::ios::binary);
    if (!in) {
        engine::Log::Error("Util: " + std::string(path) + " exists but cannot be opened for reading");
        return std::string();
    }
    std::optional<Util::Bytes> digest = Util::Md5HashData(in, algName);
    if (!digest) {
        engine::Log::Error("Util: reading " + std::string(path) + " failed; no digest");
        return std::string();
    }
    return LowerHex(*digest);
}

}  // namespace

std::string Util::Md5HashFile(std::string_view path) { return HashFile(path, "md5").value_or(""); }

std::string Util::Sh1HashFile(std::string_view path) { return HashFile(path, "sha1").value_or(""); }

std::optional<std::string> Util::Md5HashFile(std::string_view path, std::optional<std::string_view> algName) {
    return HashFile(path, algName);
}

std::optional<Util::Bytes> Util::Md5HashData(std::istream& stream, std::optional<std::string_view> algName) {
    const EVP_MD* md = Algorithm(algName);
    if (!md) return std::nullopt;
    return Digest(md, [&](auto& update) {
        std::array<char, 64 * 1024> buffer;
        while (stream) {
            stream.read(buffer.data(), buffer.size());
            // The last read usually comes up short and sets the fail bit, but gcount still tells
            // how many bytes arrived. A 100 KB stream gives a block of 64 KB and one of 36 KB, and
            // then the loop ends.
            if (stream.gcount() > 0) update(buffer.data(), static_cast<size_t>(stream.gcount()));
        }
        // Reaching the end also sets the fail bit, so only the bad bit is taken as a read error.
        if (stream.bad()) {
            engine::Log::Error("Util: the stream failed while being digested");
            return false;
        }
        return true;
    });
}

std::optional<Util::Bytes> Util::HashBytes(std::string_view bytes, std::optional<std::string_view> algName) {
    const EVP_MD* md = Algorithm(algName);
    if (!md) return std::nullopt;
    return Digest(md, [&](auto& update) {
        update(bytes.data(), bytes.size());
        return true;
    });
}

std::string Util::Md5Hash(std::string_view text) {
    std::optional<Bytes> digest = HashBytes(text, "md5");
    return digest ? BytesToHexString(*digest) : std::string();
}

std::string Util::BytesToHexString(std::span<const uint8_t> bytes) { return Hex(bytes, "0123456789ABCDEF"); }

std::string Util::ByteArrayToHexString(std::span<const uint8_t> bytes) { return LowerHex(bytes); }

std::string Util::BytesToString(std::span<const uint8_t> bytes, Encoding encoding) {
    std::string out;
    out.reserve(bytes.size());
    if (encoding == Encoding::Ascii) {
        for (uint8_t b : bytes) out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
        return out;
    }
    std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!rest.empty()) {
        const size_t bad = engine::TextEncoding::FindInvalidUtf8(rest);
        if (bad == std::string_view::npos) {
            out.append(rest);
            break;
        }
        out.append(rest.substr(0, bad));
        engine::TextEncoding::AppendUtf8(out, U'\uFFFD');
        // Drops just the one byte that was replaced and scans on from the next: 41 FF 42 becomes
        // "A", U+FFFD, "B".
        rest.remove_prefix(bad + 1);
    }
    return out;
}

Util::Bytes Util::StringToBytes(std::string_view text, Encoding encoding) {
    Bytes out;
    out.reserve(text.size());
    if (encoding == Encoding::Utf8) {
        out.assign(text.begin(), text.end());
        return out;
    }
    // One '?' per code point: continuation bytes (10xxxxxx) belong to the lead byte before them.
    for (unsigned char c : text) {
        // For "é", stored as C3 A9, C3 is a lead byte and gives '?', while A9 matches 10xxxxxx and
        // adds nothing.
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c & 0xC0) != 0x80) {
            out.push_back('?');
        }
    }
    return out;
}

}  // namespace game
