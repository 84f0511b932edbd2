/*
 * Turns a player record into compact JSON and back, using the same ten keys in both directions, so
 * a new field has to be added to both functions.
 */
#include "src/ar/game/multi/ArUser.h"

#include "src/ar/game/multi/ArRecordJson.h"

namespace game {

std::string ArUser::ToJson() const {
    // An ordered_json keeps the insertion order; a plain json object would sort the keys by name.
    nlohmann::ordered_json record;
    record["kcpId"] = kcpId;
    record["deviceName"] = deviceName;
    record["serverKcpId"] = serverKcpId;
    record["bow"] = bow;
    record["arrow"] = arrow;
    record["alive"] = alive;
    record["playerNum"] = playerNum;
    record["isReady"] = isReady;
    record["showArcheryIcon"] = showArcheryIcon;
    record["leaveAck"] = leaveAck;
    return ar_json::Write(record);
}

std::optional<ArUser> ArUser::FromJson(std::string_view text) {
    const nlohmann::json object = ar_json::ParseObject(text);
    if (object.is_discarded()) return std::nullopt;
    // Missing keys keep these defaults: {"kcpId":7} gives a living player with playerNum 1. A
    // failed read discards the partly filled record.
    ArUser user;
    using ar_json::Read;
    if (!Read(object, "kcpId", user.kcpId) || !Read(object, "deviceName", user.deviceName) ||
        !Read(object, "serverKcpId", user.serverKcpId) || !Read(object, "bow", user.bow) ||
        !Read(object, "arrow", user.arrow) || !Read(object, "alive", user.alive) ||
        !Read(object, "playerNum", user.playerNum) || !Read(object, "isReady", user.isReady) ||
        !Read(object, "showArcheryIcon", user.showArcheryIcon) || !Read(object, "leaveAck", user.leaveAck))
        return std::nullopt;
    return user;
}

}  // namespace game
