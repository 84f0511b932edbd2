/*
 * Builds the store's cipher from a key in a JSON resource and remembers the last one made. Callers
 * share ownership, so a game reset that drops the remembered cipher does not invalidate one still
 * in use.
 */
#include "src/data/store/GlobalDataHelper.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Resources.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// The comma expression exists for its side effect: the reset callback is registered during static
// initialisation.
[[maybe_unused]] const bool kGlobalDataHelperRegistered =
    (GameSingletons::OnReset([] { GlobalDataHelper::_encryptAlgorithm.reset(); }), true);

// The exact length also protects the copy into the fixed 32-byte key array.
bool IsKeyText(const std::string& text) {
    return text.size() == DataCipher::kKeyBytes &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

std::shared_ptr<const DataCipher> GlobalDataHelper::DataEncryptAlgorithm(std::string& error) {
    // Read on every call: the resource cache keeps the asset, and tests may swap resource folders.
    std::string why;
    std::optional<nlohmann::json> config = engine::Resources::LoadJsonObject(kConfigPath, why);
    if (config) {
        auto it = config->find(kKeyMember);
        if (it != config->end() && it->is_string() && IsKeyText(it->get<std::string>())) {
            const std::string text = it->get<std::string>();
            DataCipher::Key key{};
            std::copy(text.begin(), text.end(), key.begin());
            _encryptAlgorithm = std::make_shared<const DataCipher>(key);
            return _encryptAlgorithm;
        }
        // Replaces the loader's reason when the resource loaded but its key is absent, not text,
        // or malformed.
        why = std::string("no text of 32 letters and digits under \"") + kKeyMember + "\"";
    }
    error = "no store key (" + why + "); set it in resources/" + kConfigPath + ".json";
    return nullptr;
}

}  // namespace game
