/*
 * Ties the component names used in templates to the duel's C++ classes, and gives some of them a
 * reader for their layout fields. A reader fills the new component from JSON; it returns false
 * with `error` set when a field is malformed, and true when all is well. Windows go through
 * RegisterWindow, other components straight to the registry.
 */
#include "src/duel/DuelComponents.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "src/duel/arena/EntryView.h"
#include "src/duel/arena/SelectEntryWindow.h"
#include "src/duel/arena/SingleEntry.h"
#include "src/duel/battle/WarningWindow.h"
#include "src/duel/battle/hud/Emoji.h"
#include "src/duel/match/MatchWindow.h"
#include "src/duel/online/EmojiWindow.h"
#include "src/duel/online/OneVsOneGame.h"
#include "src/duel/online/OneVsOneGameWindow.h"
#include "src/duel/online/PvpGiveupWindow.h"
#include "src/duel/online/PvpRewardWindow.h"
#include "src/duel/result/FinalResWindow.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

namespace {

// A field listing exactly N sprite names; a missing field keeps `out`.
template <size_t N>
bool ReadSprites(const nlohmann::json& fields, const char* key, std::array<std::string, N>& out,
                 std::string& error) {
    // This test must come first: indexing a const JSON object with a key it lacks is undefined
    // behaviour.
    if (!fields.contains(key)) return true;
    const nlohmann::json& list = fields[key];
    // `ok` also guards the loop, so elements are looked at only once the value is known to be an
    // array of N entries.
    bool ok = list.is_array() && list.size() == N;
    for (size_t i = 0; ok && i < N; ++i) ok = list[i].is_string();
    if (!ok) {
        error = std::string("\"") + key + "\" must list " + std::to_string(N) + " sprite names";
        return false;
    }
    // Copying starts only after every entry has proved to be a string, so a bad list leaves `out`
    // untouched rather than half replaced.
    for (size_t i = 0; i < N; ++i) out[i] = list[i].get<std::string>();
    return true;
}

}  // namespace

// The name strings are the link to the templates: renaming a class is harmless, but changing its
// string means changing the templates that use it.
void RegisterDuelComponents() {
    engine::ComponentRegistry::Register<OneVsOneGame>("OneVsOneGame");
    RegisterWindow<MatchWindow>("MatchWindow");
    engine::ComponentRegistry::Register<SingleEntry>(
        "SingleEntry", [](SingleEntry& cell, const nlohmann::json& fields, std::string& error) {
            // An absent "hunting" is not an error; the cell keeps its own default, false.
            auto it = fields.find("hunting");
            if (it == fields.end()) return true;
            if (!it->is_boolean()) {
                error = "\"hunting\" must be true or false";
                return false;
            }
            cell.hunting = it->get<bool>();
            return true;
        });
    engine::ComponentRegistry::Register<Emoji>(
        "Emoji", [](Emoji& bubble, const nlohmann::json& fields, std::string& error) {
            return ReadSprites(fields, "emojiSps", bubble.emojiSps, error);
        });
    RegisterWindow<EmojiWindow>("EmojiWindow");
    RegisterWindow<WarningWindow>("WarningWindow");
    RegisterWindow<OneVsOneGameWindow>(
        "OneVsOneGameWindow",
        [](OneVsOneGameWindow& window, const nlohmann::json& fields, std::string& error) {
            // The chain stops at the first failure, so `error` describes that field and the later
            // ones are not read. Fields read before it have already been written to the window.
            return ReadSprites(fields, "frameSprites", window.frameSprites, error) &&
                   engine::PrefabFields::ReadColor(fields, "txtblue", window.txtblue, error) &&
                   engine::PrefabFields::ReadColor(fields, "txtred", window.txtred, error);
        });
    RegisterWindow<FinalResWindow>("FinalResWindow");
    engine::ComponentRegistry::Register<EntryView>("EntryView");
    RegisterWindow<SelectEntryWindow>("SelectEntryWindow");
    RegisterWindow<PvpGiveupWindow>("PvpGiveupWindow");
    RegisterWindow<PvpRewardWindow>(
        "PvpRewardWindow", [](PvpRewardWindow& window, const nlohmann::json& fields, std::string& error) {
            using engine::PrefabFields::ReadString;
            return ReadString(fields, "green", window.green, error) &&
                   ReadString(fields, "blue", window.blue, error) &&
                   ReadString(fields, "yellow", window.yellow, error) && ReadString(fields, "red", window.red, error);
        });
}

}  // namespace game
