#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/UdpSocket.h"
#include "src/wifi/WifiConfig.h"
#include "src/wifi/lobby/room.h"

namespace game {

// Room discovery of the Wi-Fi lobby. A hosting phone announces its room once a second as one UDP datagram to
// every destination; every phone in the lobby listens on its receive port on a thread of its own and keeps
// the created rooms of other phones it heard in the last seconds. The host hears its own first announcement
// (created false) and so learns the address the other phone will reach it under; the lobby then starts the
// match server, registers the room and announces it as created.
//
// Trust: an announcement carrying this phone's device id counts as its own only when it comes from one of
// this phone's interface addresses; a listed room stays pinned to the address it was first heard from until
// it expires, and its id heard from elsewhere is ignored; records with wrong types, long texts or an arena
// this game lacks are dropped. Each refusal is logged.
//
// Threads: the receive thread only decodes and touches the two maps under their locks (always `roomList`
// before `newRoomList`) and the self-recognition: it writes the own room's created mark and its base address,
// then raises `startCreate` (release); the main thread takes the flag (acquire) before it reads them.
// Everything else is the main thread's.
class RoomDiscovery {
public:
    using RoomMap = std::map<std::string, room>;
    // Whole seconds since 1970 by the phone's clock; called on both threads.
    using Clock = std::function<int64_t()>;

    static constexpr int64_t kExpirySeconds = 3;
    static constexpr float kPeriodSeconds = 1;

    struct Options {
        int receivePort = 8687;
        int hostPort = 8088;
        std::vector<WifiConfig::Destination> destinations;
        std::set<int> arenas;  // the arena ids a room may name
        std::string deviceId;
        Clock clock;  // empty: the system clock
    };

    // What one pass of the list upkeep changes on screen, for rows keyed by device id.
    struct RowChanges {
        std::vector<std::string> removed;  // rows whose room is gone, last shown first
        RoomMap refreshed;                 // the current record of every row that stays
        std::vector<room> added;           // new rows, in key order
    };

    static constexpr const char* kLimitedBroadcast = "255.255.255.255";

    // Where a host announces: the configured destinations when there are any (two game processes on one
    // machine); else on Android every address of the platform's ","-separated broadcast list, in its order;
    // elsewhere the limited broadcast address; each at `port`. An empty list, or one with an address that
    // is not dotted IPv4, is no local network: nullopt, the reason in `error`.
    static std::optional<std::vector<WifiConfig::Destination>> Destinations(
        const std::vector<WifiConfig::Destination>& configured, bool android, const std::string& broadcastList,
        int port, std::string& error);

    explicit RoomDiscovery(Options options);
    ~RoomDiscovery();
    RoomDiscovery(const RoomDiscovery&) = delete;
    RoomDiscovery& operator=(const RoomDiscovery&) = delete;

    // ---- Main thread.
    bool StartReceive();  // false, logged, when the port cannot be bound
    void StopReceive();   // ends the thread and closes its socket
    bool Receiving() const { return client_.Receiving(); }

    // Where the next announcements go (the lobby's choice at room creation, see Destinations).
    void SetDestinations(std::vector<WifiConfig::Destination> destinations) {
        options_.destinations = std::move(destinations);
    }
    // The host's set-up: the sending socket (made once) and the own record, created false. False, logged,
    // when there is no destination or no socket.
    bool SetUpAnnouncement(const room& mine);
    void StartBroadcast();  // encodes the own record as it stands and sends from the next period on
    void StopBroadcast();   // stops and closes the sending socket
    void StopBroadcastWithOutClose();
    bool Broadcasting() const { return startBroadCast_.load(); }
    // The frame's scaled seconds: at most one pass of sending per frame, once a period.
    void Send(float seconds);

    // The own announcement was heard from an own address: true once, and then the own record is created and
    // BaseAddress() names the host. Clears the flag.
    bool TakeStartCreate();
    const std::string& BaseAddress() const { return baseAddress_; }
    room& MyRoom() { return my_room_; }
    // A count change of the own room re-encodes the announcement.
    void UpdateCount(int count);

    // The once-a-second list upkeep: expiry always; the row changes only when `inRoom` is false (then
    // `rows`, the ids shown, in order, is what they apply to). `empty` tells whether no room is listed.
    RowChanges Upkeep(bool inRoom, const std::vector<std::string>& rows, bool& empty);
    // Collects the scaled seconds; true each time a period is full (one pass per call).
    bool UpkeepDue(float seconds);

    RoomMap Rooms() const;  // a copy of what is listed

private:
    void OnDatagram(const engine::Datagram& datagram);  // receive thread
    bool FromOwnAddress(const std::string& address) const;
    int64_t Now() const;

    Options options_;
    engine::UdpSocket client_;
    std::unique_ptr<engine::UdpSocket> UDProom_;
    std::string buf_;
    float count_ = 0;
    float checkCount_ = 0;
    std::atomic<bool> startBroadCast_{false};
    std::atomic<bool> startCreate_{false};
    std::atomic<bool> myCreated_{false};
    std::string baseAddress_;  // written by the receive thread before startCreate_ is raised
    room my_room_;

    mutable std::mutex roomListLock_;
    RoomMap roomList_;
    std::mutex newRoomListLock_;
    RoomMap newRoomList_;
};

}  // namespace game
