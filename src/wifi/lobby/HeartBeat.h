#pragma once

#include "engine/core/Component.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

struct NetResponse;

// The Wi-Fi room's heartbeat, on a persistent object made at start-up so that it runs from the first room
// panel through the match: once a second of unscaled time from "Msg_StartHeartBeat" to "Msg_StopHeartBeat"
// it asks the host how many players the room holds and whether the opponent sent an emoji, and turns the
// answers into "Msg_UpdateRoomPlayer", "Msg_SendEmojiOpp" and, when the host stops answering (three failures
// in a row) or a player is gone, "Msg_QuitRoom". Main thread.
class HeartBeat : public engine::Component {
public:
    static constexpr const char* kObjectName = "HeartBeat";
    static constexpr float kPeriodSeconds = 1;  // unscaled
    static constexpr int kMaxLosses = 3;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool Started() const { return started; }
    int LoseCount() const { return loseCount; }
    float Count() const { return count; }

private:
    void OnStartHeartBeat(const funmsg::Payload& = {});
    void OnStopHeartBeat(const funmsg::Payload& = {});
    void OnHeartBeat(const NetResponse& response);
    void Listen(bool on);

    bool started = false;
    float count = 0;
    int loseCount = 0;
};

}  // namespace game
