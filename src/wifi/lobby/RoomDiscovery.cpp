/*
 * Announces the own room over UDP and collects the rooms heard from other phones. A datagram goes
 * from the receive thread into newRoomList_, and Upkeep moves it to roomList_, reports it as a new
 * row and drops it once its announcements stop. For a host the order is SetUpAnnouncement,
 * StartBroadcast, then TakeStartCreate once the own datagram has come back, then StartBroadcast
 * again so that the created mark goes out. Sending and upkeep advance only by the seconds the
 * caller passes in.
 */
#include "src/wifi/lobby/RoomDiscovery.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace game {

std::optional<std::vector<WifiConfig::Destination>> RoomDiscovery::Destinations(
    const std::vector<WifiConfig::Destination>& configured, bool android, const std::string& broadcastList,
    int port, std::string& error) {
    if (!configured.empty()) return configured;
    if (!android) return std::vector<WifiConfig::Destination>{{kLimitedBroadcast, port}};
    std::vector<WifiConfig::Destination> out;
    size_t from = 0;
    // The <= makes an empty list or a trailing comma yield one empty address, which is refused
    // below. For "a,b" (size 3) from goes 0, 2, 4 and the loop ends.
    while (from <= broadcastList.size()) {
        const size_t comma = std::min(broadcastList.find(',', from), broadcastList.size());
        const std::string address = broadcastList.substr(from, comma - from);
        in_addr parsed{};
        if (address.empty() || inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
            error = "the broadcast list \"" + broadcastList + "\" holds no usable address \"" + address + "\"";
            return std::nullopt;
        }
        out.push_back({address, port});
        from = comma + 1;
    }
    return out;
}

RoomDiscovery::RoomDiscovery(Options options) : options_(std::move(options)) {}

RoomDiscovery::~RoomDiscovery() {
    // Receiving ends first because its callback uses this object's maps and flags.
    StopReceive();
    StopBroadcast();
}

int64_t RoomDiscovery::Now() const {
    if (options_.clock) return options_.clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// ---- Listening.

bool RoomDiscovery::StartReceive() {
    // A repeated call while listening changes nothing and counts as success.
    if (client_.Receiving()) return true;
    if (!client_.Open(options_.receivePort)) {
        engine::Log::Error("Wifi: rooms cannot be heard; port " + std::to_string(options_.receivePort) +
                           " did not open");
        return false;
    }
    return client_.StartReceive([this](const engine::Datagram& datagram) { OnDatagram(datagram); });
}

void RoomDiscovery::StopReceive() { client_.Close(); }

bool RoomDiscovery::FromOwnAddress(const std::string& address) const {
    // Read anew at each call, so an address the phone got after the lobby opened counts too.
    const std::vector<std::string> own = engine::UdpSocket::UnicastAddresses();
    return std::find(own.begin(), own.end(), address) != own.end();
}

void RoomDiscovery::OnDatagram(const engine::Datagram& datagram) {
    // Too short to be a room: dropped without a log line, unlike the unreadable datagrams below.
    if (datagram.bytes.size() < room::kMinDatagram) return;
    std::string error;
    std::optional<room> heard = room::ToObject(datagram.bytes, options_.arenas, error);
    if (!heard) {
        engine::Log::Warning("Wifi: a datagram from " + datagram.fromAddress + " is no room (" + error +
                             "); dropped");
        return;
    }
    engine::Log::Info("Wifi: heard " + heard->Display());
    const std::string address = "http://" + datagram.fromAddress + ":" + std::to_string(options_.hostPort);
    std::lock_guard<std::mutex> rooms(roomListLock_);
    if (heard->id == options_.deviceId) {
        // Only the first uncreated announcement matters. Later copies, and the own room once it is
        // announced as created, end here, so the phone does not list its own room.
        if (heard->created || myCreated_.load()) return;
        if (!FromOwnAddress(datagram.fromAddress)) {
            engine::Log::Warning("Wifi: " + heard->Display() + " carries this phone's id but came from " +
                                 datagram.fromAddress + ", not one of its addresses; ignored");
            return;
        }
        myCreated_.store(true);
        startBroadCast_.store(false);
        baseAddress_ = address;
        // Raised last: the release store publishes baseAddress_ to the main thread, which takes
        // the flag with acquire. Raised earlier, the main thread could read a half-written
        // address.
        startCreate_.store(true, std::memory_order_release);
        return;
    }
    // Another host that is still waiting to hear itself has no room to join yet.
    if (!heard->created) return;
    engine::Log::Info("Wifi: room " + heard->show_id + " is served at " + address);
    // Stamped with this phone's clock, so expiry does not depend on the sender's clock.
    heard->recvStamp = Now();
    heard->ip = address;
    if (auto listed = roomList_.find(heard->id); listed != roomList_.end()) {
        if (listed->second.ip != address) {
            engine::Log::Warning("Wifi: " + heard->Display() + " came from " + datagram.fromAddress +
                                 ", but it is listed from " + listed->second.ip + "; ignored");
            return;
        }
        listed->second = std::move(*heard);
        return;
    }
    // Taken while roomListLock_ is held, in the same order as in Upkeep; the reverse order could
    // deadlock the two threads.
    std::lock_guard<std::mutex> fresh(newRoomListLock_);
    if (auto waiting = newRoomList_.find(heard->id); waiting != newRoomList_.end() && waiting->second.ip != address) {
        engine::Log::Warning("Wifi: " + heard->Display() + " came from " + datagram.fromAddress +
                             ", but it was first heard from " + waiting->second.ip + "; ignored");
        return;
    }
    // std::move is only a cast here; the key is read and copied into the map before the assignment
    // empties the record.
    newRoomList_[heard->id] = std::move(*heard);
}

bool RoomDiscovery::TakeStartCreate() {
    // The exchange reads and clears the flag in one step, so one recognition yields true once. The
    // created mark is set here, on the main thread, and reaches the other phones with the next
    // encoding of my_room_.
    if (!startCreate_.exchange(false, std::memory_order_acquire)) return false;
    my_room_.created = true;
    return true;
}

// ---- Announcing.

bool RoomDiscovery::SetUpAnnouncement(const room& mine) {
    // The first datagram goes out after one full period of sending.
    count_ = 0;
    if (options_.destinations.empty()) {
        engine::Log::Error("Wifi: no broadcast address to announce the room to; no local network");
        return false;
    }
    if (!UDProom_) {
        auto socket = std::make_unique<engine::UdpSocket>();
        if (!socket->Open(0)) {
            engine::Log::Error("Wifi: the announcing socket did not open; the room cannot be announced");
            return false;
        }
        UDProom_ = std::move(socket);
    }
    my_room_ = mine;
    my_room_.created = false;
    // The stamp and the address are for the receiver to fill in; values left from an earlier
    // listing must not travel with the own record.
    my_room_.recvStamp = 0;
    my_room_.ip.clear();
    // Lets OnDatagram recognise the own announcement again for this new room.
    myCreated_.store(false);
    buf_ = my_room_.ToBytes();
    return true;
}

void RoomDiscovery::StartBroadcast() {
    buf_ = my_room_.ToBytes();
    startBroadCast_.store(true);
}

void RoomDiscovery::StopBroadcastWithOutClose() { startBroadCast_.store(false); }

void RoomDiscovery::StopBroadcast() {
    startBroadCast_.store(false);
    if (UDProom_) UDProom_->Close();
    UDProom_.reset();
}

void RoomDiscovery::Send(float seconds) {
    if (!startBroadCast_.load() || !UDProom_) return;
    count_ += seconds;
    // The remainder is carried over: two frames of 0.6 s give 1.2, one pass is sent and 0.2 stays.
    // A frame of 2.5 s sends one pass and leaves 1.5, so the next frame sends again.
    if (count_ < kPeriodSeconds) return;
    count_ -= kPeriodSeconds;
    for (const WifiConfig::Destination& to : options_.destinations) UDProom_->SendTo(to.address, to.port, buf_);
}

void RoomDiscovery::UpdateCount(int count) {
    // The early return saves encoding the record anew when the reported count is the same.
    if (count == my_room_.count) return;
    my_room_.count = count;
    buf_ = my_room_.ToBytes();
}

// ---- The list upkeep.

bool RoomDiscovery::UpkeepDue(float seconds) {
    checkCount_ += seconds;
    if (checkCount_ < kPeriodSeconds) return false;
    checkCount_ -= kPeriodSeconds;
    return true;
}

RoomDiscovery::RowChanges RoomDiscovery::Upkeep(bool inRoom, const std::vector<std::string>& rows, bool& empty) {
    RowChanges changes;
    std::lock_guard<std::mutex> rooms(roomListLock_);
    const int64_t now = Now();
    std::vector<std::string> expired;
    for (const auto& [key, listed] : roomList_) {
        // With a limit of 3, a room stamped 100 stays at 102 and goes at 103. The keys are
        // collected first because erasing inside the range loop would invalidate its iterator.
        if (now - listed.recvStamp >= kExpirySeconds) expired.push_back(key);
    }
    for (const std::string& key : expired) roomList_.erase(key);
    empty = roomList_.empty();
    // While the player is in a room the rows stay as they are, and newly heard rooms keep waiting
    // in newRoomList_.
    if (inRoom) return changes;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!roomList_.count(*row)) changes.removed.push_back(*row);
    }
    for (const std::string& row : rows) {
        // Rows without a listed room were reported as removed above, so a row lands in one of the
        // two sets, not both.
        if (auto listed = roomList_.find(row); listed != roomList_.end()) changes.refreshed[row] = listed->second;
    }
    std::lock_guard<std::mutex> fresh(newRoomListLock_);
    for (auto& [key, heard] : newRoomList_) {
        // Copied before the move below, which leaves the record in newRoomList_ emptied.
        changes.added.push_back(heard);
        roomList_[key] = std::move(heard);
    }
    newRoomList_.clear();
    // Told again once the rooms heard since are listed, so the list never says it has none beside a row.
    empty = roomList_.empty();
    return changes;
}

RoomDiscovery::RoomMap RoomDiscovery::Rooms() const {
    std::lock_guard<std::mutex> rooms(roomListLock_);
    return roomList_;
}

}  // namespace game
