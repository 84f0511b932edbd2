#pragma once

#include "engine/core/Component.h"
#include "src/shell/UnsafeMsgCenter.h"

namespace game {

// The scene controller of a recorded challenge (mode 5), made from "prefab/gamelogic/DataPvpGame" behind
// the loading screen: the player against the shots of OneVsOneGameConfig::oppRecordData in the arena
// OneVsOneGameConfig::curEntry. So far it takes part in the loading handshake (its first frame reports the
// mode loaded) and ends on "CLOSE_ONEVSONE"; the match itself comes with the challenge match. Without a
// record to play it logs the fault and still reports loaded, so the loading screen does not hang. Main
// thread.
class DataPvpGame : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnCloseOneVsOne(const funmsg::Payload&);
    void RemoveListeners();
    bool registered_ = false;
};

}  // namespace game
