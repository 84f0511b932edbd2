/*
 * Moves record texts between memory and files of the data folder, with optional encryption. Saving
 * checks the path, normalises the JSON, seals and encodes it if asked, and writes last, so an
 * earlier failure leaves the old file alone. Loading runs the same steps backwards and hands the
 * text to the mapper. The cipher is requested anew for each encryption or decryption.
 */
#include "src/data/store/DataStoreProcessor.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/FileStore.h"
#include "engine/net/Base64.h"
#include "engine/text/JsonText.h"
#include "src/data/store/GlobalDataHelper.h"

namespace game {

namespace {

// An empty full path is how the file store marks a path it does not accept.
bool UsablePath(std::string_view path, std::string& error) {
    if (!engine::FileStore::FullPath(path).empty()) return true;
    error = "\"" + std::string(path) + "\" is not a path inside the data folder";
    return false;
}

}  // namespace

DataStoreProcessor& DataStoreProcessor::SharedInstance() {
    static DataStoreProcessor instance;  // stateless: nothing to reset between games
    return instance;
}

// Sealed bytes are binary, so Base64 comes last to keep the file plain text; DecryptData undoes
// the two steps in reverse order.
std::optional<std::string> DataStoreProcessor::EncryptData(std::string_view text, std::string& error) const {
    std::shared_ptr<const DataCipher> cipher = GlobalDataHelper::DataEncryptAlgorithm(error);
    if (!cipher) return std::nullopt;
    std::optional<std::string> sealed = cipher->Seal(text, error);
    if (!sealed) return std::nullopt;
    return engine::Base64::Encode(*sealed);
}

std::optional<std::string> DataStoreProcessor::DecryptData(std::string_view text, std::string& error) const {
    std::optional<std::string> sealed = engine::Base64::Decode(text);
    if (!sealed) {
        error = "the encrypted text is not Base64";
        return std::nullopt;
    }
    std::shared_ptr<const DataCipher> cipher = GlobalDataHelper::DataEncryptAlgorithm(error);
    if (!cipher) return std::nullopt;
    return cipher->Open(*sealed, error);
}

bool DataStoreProcessor::SaveJson(const std::string& json, std::string_view path, bool isEncrypt,
                                  std::string& error) const {
    if (!UsablePath(path, error)) return false;
    // Ordered, so the file keeps the record's own member order.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(json, nullptr, false);
    // Malformed JSON parses to a discarded value and is refused here together with arrays and bare
    // values.
    if (!doc.is_object()) {
        error = "the record's JSON text is not an object";
        return false;
    }
    std::string text = engine::JsonText::Dump(doc, "the stored record");
    if (isEncrypt) {
        std::optional<std::string> sealed = EncryptData(text, error);
        if (!sealed) return false;
        text = std::move(*sealed);
    }
    if (!engine::FileStore::WriteAtomic(path, text)) {
        error = "cannot write \"" + std::string(path) + "\" in the data folder";
        return false;
    }
    return true;
}

std::optional<std::string> DataStoreProcessor::LoadJson(std::string_view path, bool isEncrypt,
                                                        std::string& error) const {
    // A missing file returns without touching `error`; Load cleared it beforehand, so an empty
    // reason tells the caller that nothing is stored.
    if (!UsablePath(path, error) || !engine::FileStore::Exists(path)) return std::nullopt;
    std::optional<std::string> text = engine::FileStore::ReadText(path);
    if (!text) {
        error = "cannot read \"" + std::string(path) + "\" in the data folder";
        return std::nullopt;
    }
    // Tested before decryption, so an empty file counts as nothing stored in both modes.
    if (text->empty()) return std::nullopt;
    if (!isEncrypt) return text;
    return DecryptData(*text, error);
}

}  // namespace game
