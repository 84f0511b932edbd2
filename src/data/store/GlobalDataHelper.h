#pragma once

#include <memory>
#include <string>

#include "src/data/store/DataCipher.h"

namespace game {

// Holder of the encrypted store's cipher. The key is the member "key" of the resource "config/dataStore":
// exactly 32 letters and digits, whose bytes are the AES-256 key; it must stay the same for as long as files
// written with it are kept. Main thread (it reads through the resource store).
class GlobalDataHelper {
public:
    static constexpr const char* kConfigPath = "config/dataStore";
    static constexpr const char* kKeyMember = "key";

    // A new cipher under the configured key, also kept in `_encryptAlgorithm`; null with the reason in
    // `error` when the key is missing or malformed.
    static std::shared_ptr<const DataCipher> DataEncryptAlgorithm(std::string& error);

    static inline std::shared_ptr<const DataCipher> _encryptAlgorithm;  // the last one made
};

}  // namespace game
