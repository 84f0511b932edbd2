/*
 * Holds the shared state of both AR games as statics, with the resets and queries that work on it.
 * Init prepares a new game, ClearAll ends a multi-player session, and Reset calls ClearAll and
 * also clears what that leaves alone. The queries compare counters with the peer table, which
 * leaves this phone out, hence the "plus one" in several of them. Only the acknowledgement table
 * locks; the rest relies on being used from one thread.
 */
#include "src/ar/game/ARGameConfig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "src/ar/lan/KcpManager.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/verararo/aim/Breath.h"

namespace game {
namespace {

// Seconds. The statics' first values and the resets both use these, so a fresh process and a reset
// one agree.
constexpr float kTimeRemain = 60;
constexpr float kMultiTime = 120;
constexpr float kReliveTime = 5;
constexpr float kStartTime = 5;

// The constant exists for its initialiser, which registers Reset while statics are being set up,
// so no other code has to call it.
const bool kARGameConfigRegistered = [] {
    GameSingletons::OnReset([] { ARGameConfig::Reset(); });
    return true;
}();

}  // namespace

// An unknown peer and one entered as false both read as not acknowledged. The lookup uses find,
// since operator[] would insert an entry.
bool ArAckTable::IsAcked(uint32_t kcpId) const {
    std::lock_guard lock(mutex_);
    const auto it = acks_.find(kcpId);
    return it != acks_.end() && it->second;
}

// Tells the two cases of IsAcked apart: after Set(5, false) this is true for 5 while IsAcked(5) is
// false.
bool ArAckTable::Contains(uint32_t kcpId) const {
    std::lock_guard lock(mutex_);
    return acks_.contains(kcpId);
}

// The count may be out of date once the lock is released, so don't base a later change on it.
size_t ArAckTable::size() const {
    std::lock_guard lock(mutex_);
    return acks_.size();
}

// Inserts or overwrites, so a repeated acknowledgement leaves a single entry.
void ArAckTable::Set(uint32_t kcpId, bool acked) {
    std::lock_guard lock(mutex_);
    acks_[kcpId] = acked;
}

void ArAckTable::Erase(uint32_t kcpId) {
    std::lock_guard lock(mutex_);
    acks_.erase(kcpId);
}

void ArAckTable::clear() {
    std::lock_guard lock(mutex_);
    acks_.clear();
}

const std::string ARGameConfig::head = "varnholar";
std::vector<uint8_t> ARGameConfig::headBytes;
int32_t ARGameConfig::headLen = 0;
engine::Handle<engine::GameObject> ARGameConfig::Hand1;
engine::Handle<Breath> ARGameConfig::HandBreath1;
int32_t ARGameConfig::TotalScore = 0;
float ARGameConfig::TimeRemain = kTimeRemain;
float ARGameConfig::MultiTime = kMultiTime;
float ARGameConfig::MultiTimeRemain = kMultiTime;
float ARGameConfig::StartMoment = 0;
float ARGameConfig::ReliveTime = kReliveTime;
float ARGameConfig::ReliveCounter = 0;
float ARGameConfig::StartTime = kStartTime;
float ARGameConfig::StartCounter = kStartTime;
bool ARGameConfig::isGameOver = false;
bool ARGameConfig::isServer = false;
ArUser ARGameConfig::self;
bool ARGameConfig::mapLoaded = false;
bool ARGameConfig::ready = false;
bool ARGameConfig::startCount = false;
bool ARGameConfig::started = false;
std::map<uint32_t, ArUser> ARGameConfig::users;
std::map<uint32_t, ArUser> ARGameConfig::leftUsers;
ArAckTable ARGameConfig::usersAck;
ArGradeTable ARGameConfig::usersGrades;
std::map<uint32_t, int32_t> ARGameConfig::msgIds;
int32_t ARGameConfig::msgId = 0;
int32_t ARGameConfig::readyNum = 0;
int32_t ARGameConfig::syncNum = 0;
ARGameConfig::Sender ARGameConfig::sender_;

void ARGameConfig::FillHead() {
    // assign replaces the old bytes, so a second call does not double them. The nine letters give
    // headLen 9, without a terminating zero.
    headBytes.assign(head.begin(), head.end());
    headLen = static_cast<int32_t>(headBytes.size());
}

void ARGameConfig::Init() {
    msgId = 0;
    TotalScore = 0;
    TimeRemain = kTimeRemain;
    // Goes back to 120, not to MultiTime: a length taken from the setting has to be loaded after
    // this call.
    MultiTimeRemain = kMultiTime;
    isGameOver = false;
    readyNum = 0;
    syncNum = 0;
}

void ARGameConfig::ClearAll() {
    msgId = 0;
    started = ready = startCount = mapLoaded = isServer = isGameOver = false;
    // Unlike Init, this also drops a match length taken from the setting.
    MultiTime = MultiTimeRemain = kMultiTime;
    readyNum = syncNum = 0;
    StartMoment = 0;
    ReliveTime = kReliveTime;
    ReliveCounter = 0;
    StartTime = StartCounter = kStartTime;
    usersGrades.clear();
    users.clear();
    leftUsers.clear();
    usersAck.clear();
}

void ARGameConfig::LoadMultiTime() {
    float seconds = kMultiTime;
    const engine::Settings& settings = engine::Settings::Instance();
    if (settings.HasKey(kMultiTimeKey)) {
        // Whole seconds are stored as a number of the int kind.
        float set = settings.GetFloat(kMultiTimeKey, NAN);
        // NAN marks that no float could be read. A stored whole 30 is then fetched as an int and
        // becomes 30; a value neither read can take becomes 0 and is refused below.
        if (std::isnan(set)) set = static_cast<float>(settings.GetInt(kMultiTimeKey, 0));
        // Zero, negative and infinite values fail here, leaving 120 in place with a warning.
        if (std::isfinite(set) && set > 0)
            seconds = set;
        else
            engine::Log::Warning(std::string("AR: ") + kMultiTimeKey +
                                 " is not a positive number of seconds; the match lasts " +
                                 std::to_string(static_cast<int>(kMultiTime)) + " s");
    }
    MultiTime = MultiTimeRemain = seconds;
}

// With two peers, readyNum must be exactly 3; with no peers, this phone alone is enough.
bool ARGameConfig::IsAllReady() { return readyNum == static_cast<int32_t>(users.size()) + 1; }

bool ARGameConfig::IsAllUserPlayerSame() {
    // Zero means no count taken yet. Two peers both reporting 3 pass, as 3 is 2 + 1; reports of 3
    // and 2 fail at the second; with no peers 0 is compared with 1 and fails.
    int32_t reference = 0;
    for (const auto& [id, user] : users) {
        if (reference == 0) {
            reference = user.playerNum;
        } else if (user.playerNum != reference) {
            return false;
        }
    }
    return reference == static_cast<int32_t>(users.size()) + 1;
}

bool ARGameConfig::IsAllAckLeave() {
    // True with no peers, since there is nobody left to wait for.
    return std::all_of(users.begin(), users.end(), [](const auto& entry) { return entry.second.leaveAck; });
}

bool ARGameConfig::HasServer() { return isServer || self.serverKcpId != 0; }

// The pointer leads into the map's own node: adding other peers leaves it valid, but erasing that
// entry or clearing the table does not. A present peer wins over a departed record with the same
// id.
const ArUser* ARGameConfig::FindUser(uint32_t kcpId) {
    if (const auto it = users.find(kcpId); it != users.end()) return &it->second;
    if (const auto it = leftUsers.find(kcpId); it != leftUsers.end()) return &it->second;
    return nullptr;
}

void ARGameConfig::SendToAll(std::span<const uint8_t> frame) {
    // The loop walks `users` itself, so a sender must not remove peers from it.
    for (const auto& [id, user] : users) {
        if (sender_)
            sender_(id, frame);
        else
            KcpManager::getInstance().Send(id, frame);
    }
}

std::vector<std::shared_ptr<ArGrade>> ARGameConfig::GetRankList() {
    // A copy of the list that shares its rows: sorting leaves the table's order alone.
    // Kills/deaths of 5/2, 3/0 and 5/1 come out as 5/1, 5/2, 3/0.
    std::vector<std::shared_ptr<ArGrade>> list = usersGrades.rows();
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->kill != b->kill ? a->kill > b->kill : a->die < b->die;
    });
    return list;
}

void ARGameConfig::SetSenderForTests(Sender sender) { sender_ = std::move(sender); }

void ARGameConfig::Reset() {
    headBytes.clear();
    headLen = 0;
    Hand1.Reset();
    HandBreath1.Reset();
    TotalScore = 0;
    TimeRemain = kTimeRemain;
    // ClearAll keeps self and msgIds, so they are emptied separately here.
    self = ArUser{};
    msgIds.clear();
    ClearAll();
    sender_ = nullptr;
}

}  // namespace game
