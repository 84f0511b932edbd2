/*
 * Fills one row of the lobby's room list and turns a press on its button into a bus message.
 * Refresh stores a copy of the room record and Init writes that copy into the text parts that
 * Awake looked up, so a row enabled again shows its last record until the next refresh.
 */
#include "src/wifi/lobby/RoomCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void RoomCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    arana = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "arana"));
    owner = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "owner"));
    playerCount = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "playerCount"));
    bet = engine::Handle<engine::Text>(TemplatePart<engine::Text>(root, "bet"));
    BindPartButton(root, "btnJoin", [this] { OnClickJoin(); });
}

std::string RoomCell::BetText(const room& data) { return Term("ENTRY FEE:") + std::to_string(data.bet); }
std::string RoomCell::OwnerText(const room& data) { return Term("room_number") + data.show_id; }
// The 2 is fixed text, so a room with one player reads "1/2".
std::string RoomCell::CountText(const room& data) { return std::to_string(data.count) + "/2"; }

void RoomCell::Init() {
    SetPartText(arana, engine::LocalizationTable::Instance().Translate(roomData.entryName));
    SetPartText(bet, BetText(roomData));
    SetPartText(owner, OwnerText(roomData));
    SetPartText(playerCount, CountText(roomData));
}

void RoomCell::Refresh(const room& data) {
    roomData = data;
    Init();
}

void RoomCell::OnClickJoin() {
    engine::Log::Info("Wifi: joining room " + roomData.show_id + " at " + roomData.ip);
    // Sends the record as of the last refresh, so the joining side gets the address and bet this
    // row was showing.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_JoinRoom, roomData);
}

}  // namespace game
