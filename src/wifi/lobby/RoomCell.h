#pragma once

#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/wifi/lobby/room.h"

namespace game {

// One row of the Wi-Fi lobby's room list: the arena, the room number, the player count and the bet of an
// announced room. Its button ("btnJoin") sends "Msg_JoinRoom" with a copy of the record. Layout parts
// "arana", "owner", "playerCount", "bet". Main thread.
class RoomCell : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override { Init(); }

    void Init();  // fills the texts from roomData
    void Refresh(const room& data);
    void OnClickJoin();
    const room& Data() const { return roomData; }

    // What a row shows of a room: "<translated ENTRY FEE:><bet>", "<translated room_number><show_id>",
    // "<count>/2".
    static std::string BetText(const room& data);
    static std::string OwnerText(const room& data);
    static std::string CountText(const room& data);

private:
    room roomData;
    engine::Handle<engine::Text> arana, owner, playerCount, bet;
};

}  // namespace game
