/*
 * Keeps a queue of spare verification codes for the signed-in player and hands them out one at a
 * time. GetInstance loads the stored queue under the player's id, and a low queue asks the server
 * for another code, which the reply appends. A code taken for an upload stays in usingCode until
 * Cusume clears it, so repeated uploads send the same one. Changes reach the settings only through
 * Save.
 */
#include "src/net/VerifyCodeCache.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/JsonText.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

// A function-local static, so it exists whenever the registration below or a reply first needs it.
std::unique_ptr<VerifyCodeCache>& Slot() {
    static std::unique_ptr<VerifyCodeCache> cache;
    return cache;
}

[[maybe_unused]] const bool kVerifyCodeCacheResetRegistered = [] {
    GameSingletons::OnReset(&VerifyCodeCache::ResetStatics);
    return true;
}();

}  // namespace

void VerifyCodeCache::ResetStatics() { Slot().reset(); }

// Returns null while no player id is known, so callers must check. An existing cache is returned
// without comparing its player.
VerifyCodeCache* VerifyCodeCache::GetInstance() {
    std::unique_ptr<VerifyCodeCache>& slot = Slot();
    if (slot) return slot.get();
    const std::string& userId = UserData::GetInstance().user_id;
    if (userId.empty()) return nullptr;
    slot.reset(new VerifyCodeCache());
    slot->Load(engine::Settings::Instance().GetString(userId + PerfKey));
    slot->Refresh();
    return slot.get();
}

// Stored form: {"codes": [text, ...]}. Anything else gives an empty queue.
void VerifyCodeCache::Load(const std::string& stored) {
    if (stored.empty()) return;
    const nlohmann::json json = nlohmann::json::parse(stored, nullptr, false);
    const auto list = json.is_object() ? json.find("codes") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        engine::Log::Warning("VerifyCodeCache: the stored spare codes are unreadable; starting with none");
        return;
    }
    // Entries that are empty or no text are skipped; the rest keep their order.
    for (const nlohmann::json& code : *list) {
        if (code.is_string() && !code.get<std::string>().empty()) codes.push_back(code.get<std::string>());
    }
}

std::optional<std::string> VerifyCodeCache::GetCode() {
    if (codes.empty()) {
        // Nothing can be handed out now; the requested code serves a later call.
        Refresh();
        return std::nullopt;
    }
    usingCode = codes.front();
    codes.pop_front();
    Refresh();
    return usingCode;
}

// With no code in use or in the queue, the upload carries the text "null".
std::string VerifyCodeCache::CodeForUpload() {
    if (!usingCode.empty()) return usingCode;
    return GetCode().value_or("null");
}

void VerifyCodeCache::Cusume(const std::string& /*code*/) {
    usingCode.clear();
    Refresh();
}

void VerifyCodeCache::AddNewCode(const std::string& code) { codes.push_back(code); }

// Also true for an empty queue.
void VerifyCodeCache::Refresh() {
    if (codes.size() <= kRefillAt) RequestCode();
}

void VerifyCodeCache::RequestCode() {
    requetingCode = true;
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Owned by the server client: the answer is wanted for as long as the client lives, whatever window
    // asked. The cache outlives the client within a run, so it is found again by GetInstance.
    net->GetVertificationCode(
        NetCallback(engine::Handle<engine::Object>(net), [](const NetResponse& response) {
            // Reads the slot directly, so a late reply creates no cache.
            VerifyCodeCache* cache = Slot().get();
            if (!cache) return;
            cache->requetingCode = false;
            if (std::optional<std::string> code = VertificationCondom::ReadCode(response))
                cache->AddNewCode(*code);
        }));
}

// Only the queue is stored; usingCode is left out.
void VerifyCodeCache::Save() const {
    const std::string& userId = UserData::GetInstance().user_id;
    if (userId.empty()) {
        engine::Log::Error("user id is null,do not save and ignore.");
        return;
    }
    nlohmann::json json = {{"codes", nlohmann::json::array()}};
    for (const std::string& code : codes) json["codes"].push_back(code);
    engine::Settings::Instance().SetString(userId + PerfKey,
                                           engine::JsonText::Dump(json, "the verification codes"));
}

}  // namespace game
