/*
 * Sorts a server reply into accepted, refused or failed for the code that sends box requests, and
 * holds the retry dialog and cash events they share. Opened and CutShort go through one template
 * that yields data only if the transport, the header and the data are all good. Accepted, Refused
 * and CodeRefused read the header alone, so they also work for replies without data. A transport
 * failure is neither accepted nor refused, so a false from one does not imply the other.
 */
#include "src/rewards/boxes/BoxReply.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "src/data/replies/NetBaseData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/shell/dialogs/Tips.h"

namespace game::BoxReply {

namespace {

constexpr const char* kCashItem = "cashItem";
constexpr const char* kOpenBox = "openBox";

template <class T>
std::optional<T> AcceptedData(const NetResponse& response) {
    if (response.IsError || response.NetWorkError || response.Data.empty()) return std::nullopt;
    std::optional<SyncReply<T>> reply = SyncReply<T>::Read(response.Data, JsonMapper::Mode::Converting);
    if (!reply || reply->code != "200" || reply->success != "true") return std::nullopt;
    // The header accepted the request but its data could not be read. It is logged because the
    // caller gets the same empty result as for a refusal.
    if (!reply->data) {
        engine::Log::Error("Boxes: an accepted reply does not read (" + reply->error + "); offered again");
        return std::nullopt;
    }
    return std::move(reply->data);
}

}  // namespace

std::optional<OpenBoxData> Opened(const NetResponse& response) { return AcceptedData<OpenBoxData>(response); }

std::optional<CoolDownData> CutShort(const NetResponse& response) { return AcceptedData<CoolDownData>(response); }

bool Accepted(const NetResponse& response) {
    if (response.IsError || response.NetWorkError || response.Data.empty()) return false;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    return header && header->code == "200" && header->success == "true";
}

bool Refused(const NetResponse& response) {
    if (response.NetWorkError || response.Data.empty()) return false;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    // An unreadable header gives false, since nothing then shows that the server decided against
    // the request.
    return header && (header->code != "200" || header->success != "true");
}

bool CodeRefused(const NetResponse& response) {
    if (!Refused(response)) return false;
    const std::optional<NetBaseData> header = NetBaseData::Parse(response.Data);
    // The header needs no test here: Refused has just parsed the same text and returned true only
    // with a header present.
    return header->code == "14" || header->code == "500";
}

void OfferRetry(const NetResponse& response, std::function<void()> retry) {
    Tips::OfferRetry(response.Error, std::move(retry));  // an empty error shows the connection error
}

void CountBoxCash(int cash) {
    // An opening without cash sends no event, so callers can pass the reward's cash unchecked.
    if (cash > 0) Statistics::GA_SourceEvent(ResourceFlow::Source, "cash", static_cast<float>(cash), kCashItem, kOpenBox);
}

void CountPaidCash(int cash) {
    Statistics::GA_SourceEvent(ResourceFlow::Sink, "cash", static_cast<float>(cash), kCashItem, kOpenBox);
}

void ForgetNotification(const char* key) {
    engine::Settings& settings = engine::Settings::Instance();
    // A missing key ends it here, so the log line appears only when a stored moment was really
    // deleted.
    if (!settings.HasKey(key)) return;
    settings.DeleteKey(key);
    engine::Log::Info(std::string("Boxes: deleted the stored notification moment \"") + key + "\"");
}

}  // namespace game::BoxReply
