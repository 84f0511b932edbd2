// Discovery of the multi-player AR controller: the datagram announcing this phone every 0.5 s, and the
// receive thread that opens a session to each phone it hears and sends it this phone's record.
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "src/ar/game/multi/ARWorldMapController.h"
#include "src/ar/lan/KcpManager.h"
#include "src/ar/lan/KcpSession.h"

namespace game {

void ARWorldMapController::StartDiscovery() {
    _counter = kBroadcastSeconds;  // the first datagram goes out on the next frame
    const bool heard = discovery_.Start(KcpLanConfig::FromSettings(engine::Settings::Instance()), myKcpId,
                                        [this](uint32_t id, const std::string& address) { Discovered(id, address); });
    if (!heard) engine::Log::Error("AR: discovery cannot hear other phones; they can still find this one");
    _broadcast = true;
}

void ARWorldMapController::StepDiscovery() {
    if (!_broadcast) return;
    _counter += engine::Time::DeltaTime();
    if (_counter < kBroadcastSeconds) return;
    _counter = 0;
    discovery_.Send(_broadcastBuff);
}

void ARWorldMapController::StopDiscovery() {
    _counter = 0;
    _broadcast = false;
    discovery_.Stop();
}

// Discovery thread. `_myInfoBuff` was built before the thread started and is never written again.
void ARWorldMapController::Discovered(uint32_t id, const std::string& address) {
    engine::Log::Info("AR: 收到广播:" + std::to_string(id));
    const std::shared_ptr<SessionManager> sessions = SessionManager::Instance();
    if (!sessions->getSession(id)) {
        engine::Log::Info("AR: 创建对手session:" + std::to_string(id));
        DatagramChannel channel;
        channel.KcpId = id;
        channel.address = address;
        channel.port = sessions->config().sessionPort;
        sessions->setSession(id, sessions->MakeSession(channel));
    }
    engine::Log::Info("AR: SendMyInfo to " + std::to_string(id));
    KcpManager::getInstance().Send(id, _myInfoBuff);
}

}  // namespace game
