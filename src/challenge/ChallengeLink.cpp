/*
 * Parses a fetched reply twice, first as plain JSON for its code and then into typed data, and
 * moves an accepted record into the static duel state. That state is what joins the two entry
 * points: Enter refuses while no record is there, so TakeRecord has to succeed first.
 */
#include "src/challenge/ChallengeLink.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/DataPvpData.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/verararo/GameShare.h"

namespace game {

namespace {

constexpr int kChallengeMode = 5;

// Why the reply gives no playable record, or nullopt with the record read into `out`.
std::optional<std::string> ReadRecord(const std::string& replyText, DataPvpData& out) {
    std::string error;
    const std::optional<nlohmann::json> reply = JsonMapper::Parse(replyText, error);
    if (!reply || !reply->is_object()) return "the reply is not a JSON object: " + error;
    // The code must be the JSON string "200": a bare number 200 is refused like a missing code,
    // and the log then shows the value as it was dumped.
    const auto code = reply->find("code");
    if (code == reply->end() || !code->is_string() || code->get<std::string>() != "200") {
        return "the reply's code is " + (code == reply->end() ? std::string("missing") : code->dump());
    }
    const std::optional<ChallengeDataWapper> wrapper =
        JsonMapper::ReadObject<ChallengeDataWapper>(replyText, JsonMapper::Mode::Converting, error);
    if (!wrapper) return "the record does not read: " + error;
    std::string why = wrapper->data.Refusal();
    if (!why.empty()) return why;
    // Written only after every check has passed, so a refused reply leaves the caller's record as
    // it was.
    out = wrapper->data;
    return std::nullopt;
}

}  // namespace

bool ChallengeLink::TakeRecord(const std::string& replyText) {
    SDKManager::ResetDeeplinkRaceId();
    DataPvpData record;
    if (const std::optional<std::string> why = ReadRecord(replyText, record)) {
        engine::Log::Warning("ChallengeLink: challenge " + OneVsOneGameConfig::challenge_id +
                             " is given up: " + *why);
        return false;
    }
    OneVsOneGameConfig::oppRecordData = std::move(record);
    // Takes no argument and works on the stored record, so the move above has to come first.
    OneVsOneGameConfig::CheckPvpData();
    return true;
}

bool ChallengeLink::Enter() {
    if (!OneVsOneGameConfig::oppRecordData) {
        engine::Log::Error("ChallengeLink: no challenge record was taken; the challenge does not start");
        return false;
    }
    Statistics::GA_DesignEvent("data_pvp_challenge");
    SDKManager::ResetDeeplinkRaceId();
    GameShare::CurMode = kChallengeMode;
    OneVsOneGameConfig::curEntry = OneVsOneGameConfig::oppRecordData->enrty;
    return true;
}

}  // namespace game
