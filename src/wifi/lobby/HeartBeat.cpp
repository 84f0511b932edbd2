/*
 * Polls the room's host while started and turns each answer into bus messages. Update sends the
 * request, and OnHeartBeat sorts the reply into a loss, an emoji, a departed player or a player
 * count. `started` gates both ends, so a reply that arrives after a stop is dropped.
 */
#include "src/wifi/lobby/HeartBeat.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "src/data/records/EmojiEnum.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/state/RealPVPGameData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/wifi/host/HostReplies.h"

namespace game {

namespace {

constexpr int kFirstEmoji = static_cast<int>(EmojiEnum::Angry);
constexpr int kLastEmoji = static_cast<int>(EmojiEnum::Helpless);

}  // namespace

void HeartBeat::Awake() { Listen(true); }

void HeartBeat::OnDestroy() { Listen(false); }

void HeartBeat::Listen(bool on) {
    // One table serves both directions, so what Awake subscribes is exactly what OnDestroy
    // removes.
    static constexpr std::pair<const char*, void (HeartBeat::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_StartHeartBeat, &HeartBeat::OnStartHeartBeat},
        {MessageDefine::Msg_StopHeartBeat, &HeartBeat::OnStopHeartBeat},
    };
    Bus().Listen(on, this, table);
}

// The timer keeps its fraction across a stop and a start.
void HeartBeat::OnStartHeartBeat(const funmsg::Payload&) {
    loseCount = 0;
    started = true;
}

void HeartBeat::OnStopHeartBeat(const funmsg::Payload&) {
    loseCount = 0;
    started = false;
}

void HeartBeat::Update() {
    if (!started) return;
    count += engine::Time::UnscaledDeltaTime();
    if (count < kPeriodSeconds) return;
    // Subtracting the period keeps the overshoot: 1.02 leaves 0.02 for the next beat. After a 3 s
    // frame one request goes out, and the 2 s left over send two more on the next two frames.
    count -= kPeriodSeconds;
    HttpNetWork::GetInstance()->PvpHeartBeat(NetCallback::Bind(this, &HeartBeat::OnHeartBeat));
}

void HeartBeat::OnHeartBeat(const NetResponse& response) {
    if (!started) return;
    std::string error;
    std::optional<Wrapper<BattleHeartBeat>> reply;
    if (!response.NetWorkError)
        reply =
            JsonMapper::ReadObject<Wrapper<BattleHeartBeat>>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        if (!response.NetWorkError)
            engine::Log::Warning("Wifi: an unreadable heartbeat reply (" + error + ")");
        // A network error and an unreadable body count alike. Losses 1 and 2 only return; the
        // third in a row ends the beat and quits the room.
        if (++loseCount >= kMaxLosses) {
            started = false;
            loseCount = 0;
            Bus().RunListener(MessageDefine::Msg_QuitRoom);
        }
        return;
    }
    loseCount = 0;
    if (!reply->data) {
        engine::Log::Warning("Wifi: a heartbeat reply without its data (code " + reply->code + ")");
        return;
    }
    const BattleHeartBeat& beat = *reply->data;
    if (beat.emoji != -1) {
        if (beat.emoji >= kFirstEmoji && beat.emoji <= kLastEmoji) {
            Bus().RunListener(MessageDefine::Msg_SendEmojiOpp, static_cast<EmojiEnum>(beat.emoji));
        } else {
            engine::Log::Warning("Wifi: the host sent emoji " + std::to_string(beat.emoji) +
                                 ", which is none; dropped");
        }
    }
    // Player 1 alone before the match is just waiting for a joiner, so only player 2, or either
    // player once the match has started, quits here.
    if (beat.playerCount <= 1 && (beat.playerIndex == 2 || RealPVPGameData::gameStarted)) {
        started = false;
        Bus().RunListener(MessageDefine::Msg_QuitRoom);
    }
    engine::Log::Info("RRRRRRRR==========>" + beat.ToJson().dump());
    Bus().RunListener(MessageDefine::Msg_UpdateRoomPlayer, beat.playerCount);
}

}  // namespace game
