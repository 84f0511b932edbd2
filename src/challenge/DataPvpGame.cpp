#include "src/challenge/DataPvpGame.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/MessageDefine.h"

namespace game {

void DataPvpGame::Awake() {
    UnsafeMsgCenter::Instance().Register(MessageDefine::CLOSE_ONEVSONE,
                                         funmsg::Bind(this, &DataPvpGame::OnCloseOneVsOne));
    registered_ = true;
}

void DataPvpGame::Start() {
    const auto& record = OneVsOneGameConfig::oppRecordData;
    const auto& entry = OneVsOneGameConfig::curEntry;
    if (!record || !entry) {
        engine::Log::Error("DataPvpGame: started without a recorded challenge or its arena");
    } else {
        engine::Log::Info("DataPvpGame: challenge " + OneVsOneGameConfig::challenge_id + " against " +
                          record->opp_info.user_name + " in the arena " + std::to_string(entry->id));
    }
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_SingleGameLoadOver);
}

void DataPvpGame::OnCloseOneVsOne(const funmsg::Payload&) {
    RemoveListeners();
    engine::Destroy(GetGameObject());
}

void DataPvpGame::RemoveListeners() {
    if (!registered_) return;
    registered_ = false;
    UnsafeMsgCenter::Instance().Remove(MessageDefine::CLOSE_ONEVSONE,
                                       funmsg::Bind(this, &DataPvpGame::OnCloseOneVsOne));
}

// The bus holds listeners strongly: a controller destroyed another way must not leave them behind.
void DataPvpGame::OnDestroy() { RemoveListeners(); }

}  // namespace game
