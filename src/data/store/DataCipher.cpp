/*
 * Seals and opens whole texts with AES-256-GCM through OpenSSL's EVP calls. Both directions run
 * one chain of calls joined by &&, so the first failing step stops the rest and leads to a single
 * error exit. The context is owned by a unique_ptr and is freed on every path.
 */
#include "src/data/store/DataCipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace game {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

std::optional<std::string> DataCipher::Seal(std::string_view plain, std::string& error,
                                            std::string_view associated) const {
    // EVP lengths are int, so the limit keeps both the cast of the plain size and the whole sealed
    // size within INT_MAX.
    if (plain.size() > static_cast<size_t>(INT_MAX) - kNonceBytes - kTagBytes) {
        error = "the text is too long to encrypt";
        return std::nullopt;
    }
    // The buffer is sized once and filled in place. A 5-byte text gives 33 bytes: nonce at 0,
    // cipher text at 12, tag at 17.
    std::string out(kNonceBytes + plain.size() + kTagBytes, '\0');
    unsigned char* nonce = Bytes(out);
    unsigned char* cipher = nonce + kNonceBytes;
    unsigned char* tag = cipher + plain.size();
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    int tail = 0;
    // The order matters: associated text goes in with a null output before the plain text, and the
    // tag can be fetched only after the final call.
    const bool ok =
        ctx && RAND_bytes(nonce, kNonceBytes) == 1 &&
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce) == 1 &&
        (associated.empty() || EVP_EncryptUpdate(ctx.get(), nullptr, &written, Bytes(associated),
                                                 static_cast<int>(associated.size())) == 1) &&
        EVP_EncryptUpdate(ctx.get(), cipher, &written, Bytes(plain), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), cipher + written, &tail) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) == 1;
    if (!ok) {
        error = "AES-256-GCM encryption failed in OpenSSL";
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> DataCipher::Open(std::string_view sealed, std::string& error,
                                            std::string_view associated) const {
    // Exactly 28 bytes is accepted and is a sealed empty text; anything shorter would make the
    // subtraction for cipherBytes wrap around.
    if (sealed.size() < kNonceBytes + kTagBytes || sealed.size() > static_cast<size_t>(INT_MAX)) {
        error = "the encrypted text has " + std::to_string(sealed.size()) + " bytes, not a sealed text";
        return std::nullopt;
    }
    const unsigned char* nonce = Bytes(sealed);
    const unsigned char* cipher = nonce + kNonceBytes;
    const size_t cipherBytes = sealed.size() - kNonceBytes - kTagBytes;
    std::array<unsigned char, kTagBytes> tag{};
    std::copy(cipher + cipherBytes, cipher + cipherBytes + kTagBytes, tag.begin());
    std::string plain(cipherBytes, '\0');
    unsigned char* out = Bytes(plain);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0;
    int tail = 0;
    // The expected tag must be set before the final call, which is the step that compares it.
    // Until that succeeds the bytes in `plain` are unverified, so they are returned only
    // afterwards.
    const bool ok = ctx &&
                    EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key_.data(), nonce) == 1 &&
                    (associated.empty() || EVP_DecryptUpdate(ctx.get(), nullptr, &written, Bytes(associated),
                                                             static_cast<int>(associated.size())) == 1) &&
                    EVP_DecryptUpdate(ctx.get(), out, &written, cipher, static_cast<int>(cipherBytes)) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) == 1 &&
                    EVP_DecryptFinal_ex(ctx.get(), out + written, &tail) == 1;
    if (!ok) {
        error =
            "the encrypted text does not open under the configured key (altered, or written under another "
            "key or for another place)";
        return std::nullopt;
    }
    return plain;
}

}  // namespace game
