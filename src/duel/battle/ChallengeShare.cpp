/*
 * Uploads a match record and, when the reply carries a challenge id, opens the share sheet with a
 * link built from it. Share puts up the waiting window and starts the request; everything after
 * that happens in the network callback, which is tied to the owner's handle. There the reply
 * passes through ChallengeIdOf and goes on either to the caller's failure callback or through Link
 * to the share sheet.
 */
#include "src/duel/battle/ChallengeShare.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/player/UserData.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/battle/UploadChallengeWrapper.h"
#include "src/net/HttpNetWork.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/windows/BusyOverlay.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

std::string Translate(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

// The new challenge's id from a "200" reply, else nullopt with the reason logged.
std::optional<std::string> ChallengeIdOf(const NetResponse& response) {
    // The order of the checks matters: a transport error leaves no reply worth parsing, and `code`
    // can be read only once the JSON has given an object.
    if (response.IsError) {
        engine::Log::Warning("ChallengeShare: the upload failed: " + response.Error);
        return std::nullopt;
    }
    std::string error;
    const std::optional<UploadChallengeWrapper> reply =
        JsonMapper::ReadObject<UploadChallengeWrapper>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        engine::Log::Warning("ChallengeShare: the upload reply does not read: " + error);
        return std::nullopt;
    }
    if (reply->code != "200") {
        engine::Log::Warning("ChallengeShare: the upload was refused with code " + reply->code);
        return std::nullopt;
    }
    return reply->data.challenge_id;
}

}  // namespace

void ChallengeShare::Share(engine::Handle<engine::Object> owner, const DataPvpData& record,
                           std::string shareEvent, Failure onFailure) {
    HttpNetWork* net = HttpNetWork::GetInstance();
    // Tested before the waiting window goes up, so this exit has no overlay to take down.
    if (!net) {
        engine::Log::Error("ChallengeShare: no server client; the match is not shared");
        if (onFailure) onFailure(Translate("Connection error"));
        return;
    }
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Waiting, false);
    net->UploadShareData(
        record.ToJson(),
        NetCallback(std::move(owner), [shareEvent = std::move(shareEvent),
                                       onFailure = std::move(onFailure)](const NetResponse& response) {
            CloseWaiting(false);
            const std::optional<std::string> id = ChallengeIdOf(response);
            if (!id) {
                // The error text can be empty when a reply did arrive but was unreadable or
                // refused; the player then gets the translated general message, not a blank
                // dialog.
                if (onFailure)
                    onFailure(response.Error.empty() ? Translate("Connection error") : response.Error);
                return;
            }
            Statistics::GA_DesignEvent("data_pvp_share");
            if (!shareEvent.empty()) Statistics::GA_DesignEvent(shareEvent);
            SDKManager::ShareNormal(Link(*id), Translate(kTitleTerm), Translate(kTextTerm));
        }));
}

std::string ChallengeShare::Link(const std::string& challengeId) {
    // The base is followed directly by "&", so it has to hold the start of a query already. An id
    // of "7/2" is appended as "&race_id=7%2F2".
    return UserData::GetInstance().challenge_deeplink +
           "&race_id=" + engine::Url::EncodeComponent(challengeId) +
           "&user_id=" + engine::Url::EncodeComponent(UserData::GetInstance().user_id);
}

}  // namespace game
