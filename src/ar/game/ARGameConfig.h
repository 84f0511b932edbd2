#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/ar/game/ArGrade.h"
#include "src/ar/game/multi/ArUser.h"

namespace game {

class Breath;

// The peers that acknowledged our UserInfo frame. The only AR state read off the main thread (by the
// discovery receiver), so every access takes its lock.
class ArAckTable {
public:
    // True when `kcpId` holds a true entry. Any thread.
    bool IsAcked(uint32_t kcpId) const;
    bool Contains(uint32_t kcpId) const;
    size_t size() const;
    // Main thread.
    void Set(uint32_t kcpId, bool acked);
    void Erase(uint32_t kcpId);
    void clear();

private:
    mutable std::mutex mutex_;
    std::map<uint32_t, bool> acks_;
};

// The process-wide state of both AR games: the frame head, the single-player score and clock, the
// multi-player clocks, flags and tables. Times are seconds. Main thread only, except `usersAck` (its own
// lock) and `head` (written once, before any thread starts). The test fixture returns it to its start.
class ARGameConfig {
public:
    using Sender = std::function<void(uint32_t id, std::span<const uint8_t> bytes)>;
    // The multi-player match's length in seconds, where a setting shortens it (a test's quick match).
    static constexpr const char* kMultiTimeKey = "ar.multiTime";

    static const std::string head;  // "varnholar", opening every AR datagram and frame
    static std::vector<uint8_t> headBytes;
    static int32_t headLen;
    static engine::Handle<engine::GameObject> Hand1;  // the first-person hand-and-bow of the running AR game
    static engine::Handle<Breath> HandBreath1;
    static int32_t TotalScore;
    static float TimeRemain;
    static float MultiTime;
    static float MultiTimeRemain;
    static float StartMoment;  // real time since start at which the match began
    static float ReliveTime;
    static float ReliveCounter;
    static float StartTime;
    static float StartCounter;
    static bool isGameOver;
    static bool isServer;
    // This phone's record; a fresh default one until the multi-player controller makes its own.
    static ArUser self;
    static bool mapLoaded;
    static bool ready;
    static bool startCount;
    static bool started;
    static std::map<uint32_t, ArUser> users;  // the peers, never this phone
    static std::map<uint32_t, ArUser> leftUsers;  // the last records of peers who left, for their rank rows
    static ArAckTable usersAck;
    static ArGradeTable usersGrades;  // this phone and every peer seen in the session, in arrival order
    static std::map<uint32_t, int32_t> msgIds;  // per peer, the number of its last position frame
    static int32_t msgId;                       // position frames this phone has sent
    static int32_t readyNum;                    // ready players, this phone included
    static int32_t syncNum;                     // peers that found the shared reference point

    // Fills `headBytes` and `headLen` from `head`.
    static void FillHead();
    // A new game: msgId, TotalScore, readyNum, syncNum 0; TimeRemain 60, MultiTimeRemain 120; not over.
    static void Init();
    // Ends a multi-player session: flags, counters and clocks back to their start, then the score table,
    // the peers (present and departed) and the acknowledgements emptied. self, TotalScore, TimeRemain, msgIds and the hand stay.
    static void ClearAll();
    // MultiTime and MultiTimeRemain from kMultiTimeKey when it holds a positive number of seconds, else 120.
    static void LoadMultiTime();

    static int32_t GetReadyNum() { return readyNum; }
    static bool IsAllReady();
    // Every peer reports the same player count and it is the peers plus one; false without peers.
    static bool IsAllUserPlayerSame();
    static bool IsAllAckLeave();
    static bool HasServer();
    // The record of the peer `kcpId`, or of one who left; null when neither.
    static const ArUser* FindUser(uint32_t kcpId);
    // The same bytes to every peer through the session layer (or the test's sender), in table order.
    static void SendToAll(std::span<const uint8_t> frame);
    // The score rows by kills, most first, then deaths, fewest first; ties in table order. The rows are
    // the table's own.
    static std::vector<std::shared_ptr<ArGrade>> GetRankList();

    // Replaces the session layer as the destination of SendToAll; an empty one restores it.
    static void SetSenderForTests(Sender sender);
    static void Reset();

private:
    static Sender sender_;
};

}  // namespace game
