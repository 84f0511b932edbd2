#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "src/data/store/JsonMapper.h"

namespace game {

// A record the store can keep: read with the plain mapping (`Map`), written as a JSON object text (`ToJson`).
template <class R>
concept StoreRecord = std::default_initializable<R> &&
    requires(R& r, const R& c, JsonMapper::Reader& reader) {
    r.Map(reader);
    { c.ToJson() } -> std::convertible_to<std::string>;
};

// Keeps one record in a text file of the data folder (paths as engine::FileStore takes them): compact JSON,
// or, encrypted, the standard Base64 of that JSON sealed with AES-256-GCM (see DataCipher and
// GlobalDataHelper for the key). Writes replace the file whole. The store logs nothing: every failure goes
// back to the caller in `error`. Main thread.
class DataStoreProcessor {
public:
    static DataStoreProcessor& SharedInstance();

    // Base64 of the sealed UTF-8 text; nullopt with the reason in `error` (no key, OpenSSL failure).
    std::optional<std::string> EncryptData(std::string_view text, std::string& error) const;
    // The text back; nullopt with the reason for text that is not Base64, not sealed under the key, or
    // altered.
    std::optional<std::string> DecryptData(std::string_view text, std::string& error) const;

    // false with the reason when the record's JSON is not an object, encryption fails or the file cannot be
    // written; nothing is written then.
    template <StoreRecord R>
    bool Save(const R& tobject, std::string_view path, bool isEncrypt, std::string& error) const {
        return SaveJson(tobject.ToJson(), path, isEncrypt, error);
    }

    // nullopt with `error` empty when there is no file at `path` or it is empty (nothing is created);
    // nullopt with the reason when it cannot be read, decrypted, parsed or mapped.
    template <StoreRecord R>
    std::optional<R> Load(std::string_view path, bool isEncrypt, std::string& error) const {
        error.clear();
        std::optional<std::string> json = LoadJson(path, isEncrypt, error);
        if (!json) return std::nullopt;
        return JsonMapper::ReadObject<R>(*json, JsonMapper::Mode::Plain, error);
    }

private:
    bool SaveJson(const std::string& json, std::string_view path, bool isEncrypt, std::string& error) const;
    std::optional<std::string> LoadJson(std::string_view path, bool isEncrypt, std::string& error) const;
};

}  // namespace game
