/*
 * Takes a pool of ad units through a cycle of request, load, show and consume. Begin starts a
 * request, and four bus messages then drive the state: a load fills the pool, while a failure or a
 * consume moves it to the next unit and back into the load queue of MopubCenter. The pool also
 * shares with that centre the ids being requested and shown. ids_ and units_ run in parallel, so
 * one index serves both: currentIndex_ for the unit to request, loadedIndex_ for the one holding
 * an ad, or -1.
 */
#include "src/platform/ads/AdPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/platform/ads/MopubCenter.h"
#include "src/shell/bus/MessageDefine.h"

namespace game {

namespace {

// The handlers take null as a payload without a unit id and ignore the message.
const std::string* IdOf(const funmsg::Payload& data) { return PayloadAs<std::string>(data); }

}  // namespace

void AdPool::Awake() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    bus.Register(MessageDefine::Msg_MopubVideoLoaded, funmsg::Bind(this, &AdPool::OnUnitLoaded));
    bus.Register(MessageDefine::Msg_MopubVideoLoadFail, funmsg::Bind(this, &AdPool::OnUnitLoadFail));
    bus.Register(MessageDefine::Msg_MopubVideoConsume, funmsg::Bind(this, &AdPool::OnUnitConsume));
    bus.Register(MessageDefine::Msg_MopubStopDelayConsume, funmsg::Bind(this, &AdPool::StopDelayConsume));
}

void AdPool::OnDestroy() {
    UnsafeMsgCenter& bus = UnsafeMsgCenter::Instance();
    // Mirrors Awake line by line: a message registered there needs its removal here, or the bus
    // keeps a binding to a destroyed pool.
    bus.Remove(MessageDefine::Msg_MopubVideoLoaded, funmsg::Bind(this, &AdPool::OnUnitLoaded));
    bus.Remove(MessageDefine::Msg_MopubVideoLoadFail, funmsg::Bind(this, &AdPool::OnUnitLoadFail));
    bus.Remove(MessageDefine::Msg_MopubVideoConsume, funmsg::Bind(this, &AdPool::OnUnitConsume));
    bus.Remove(MessageDefine::Msg_MopubStopDelayConsume, funmsg::Bind(this, &AdPool::StopDelayConsume));
}

void AdPool::Begin() { StartRoutine(StartRequest()); }

engine::Routine AdPool::StartRequest() {
    for (;;) {
        // The bounds test comes first, so an empty pool does not wait here and goes on to Request,
        // which logs the error.
        const bool onScreen = currentIndex_ < static_cast<int>(ids_.size()) &&
                              (ids_[currentIndex_] == MopubCenter::CurrentShowingInterstitial ||
                               ids_[currentIndex_] == MopubCenter::CurrentShowingVideo);
        if (!onScreen) break;
        engine::WaitSeconds second{1.0f};
        co_await second;
    }
    Request();
}

void AdPool::Request() {
    // AdvanceIndex and RemoveUnit wrap the index to 0, so this is true only for a pool without
    // units.
    if (currentIndex_ >= static_cast<int>(units_.size())) {
        engine::Log::Error("Mopub: pool " + poolName_ + " has no ad unit to request");
        return;
    }
    engine::Log::Info("Mopub: pool " + poolName_ + " requests " + ids_[currentIndex_]);
    units_[currentIndex_].Request();
}

bool AdPool::IsReady() {
    if (loadedVideo_.empty()) return false;
    // loadedVideo_ and loadedIndex_ are set and cleared together, so a non-empty id means that the
    // index is valid.
    if (units_[loadedIndex_].IsReady()) return true;
    engine::Log::Info("Mopub: ===>加载完成但是没有视频！====>" + poolName_);
    // A query with a side effect: the stale ad is dropped, the index moves on and the pool is
    // queued again.
    Consume();
    return false;
}

void AdPool::Show() {
    if (loadedIndex_ < 0) {
        engine::Log::Error("Mopub: pool " + poolName_ + " has no loaded ad to show");
        return;
    }
    units_[loadedIndex_].Show();
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_VideoStateChange);
    // Handles of finished guards are dropped here, so the list does not grow with each show.
    std::erase_if(delayChecks_, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    delayChecks_.push_back(StartRoutine(DelayCheckConsume()));
}

// Fallback for a show that no message settles within the guard time. It also clears the showing id
// of this type, which a StartRequest routine may be waiting on.
engine::Routine AdPool::DelayCheckConsume() {
    engine::WaitSeconds guard{kConsumeGuardSeconds};
    co_await guard;
    engine::Log::Info("Mopub: ===>延迟45秒产生的消耗！====>" + poolName_);
    Consume();
    if (poolType_ == AdType::Interstitial) {
        MopubCenter::CurrentShowingInterstitial.clear();
    } else {
        MopubCenter::CurrentShowingVideo.clear();
    }
    LoadNextOfType();
}

void AdPool::StopDelayChecks() {
    // Moved out first: stopping may end a routine that is itself running this.
    std::vector<engine::RoutineHandle> running = std::move(delayChecks_);
    // Emptied before the routines are stopped, so a nested call finds nothing left to stop.
    delayChecks_.clear();
    for (const engine::RoutineHandle& h : running) StopRoutine(h);
}

void AdPool::Consume() {
    if (loadedVideo_.empty()) {
        engine::Log::Info("Mopub: pool " + poolName_ + " was already consumed by the 45-second guard");
        return;
    }
    // The unit must be told first, while loadedIndex_ and loadedVideo_ still name its ad.
    units_[loadedIndex_].OnConsume(loadedVideo_);
    loadedIndex_ = -1;
    AdvanceIndex();
    loadedVideo_.clear();
    StopDelayChecks();
    if (MopubCenter* centre = MopubCenter::GetInstance()) centre->AddToWaitingLoadQueue(this);
}

void AdPool::OnUnitLoaded(const funmsg::Payload& data) {
    const std::string* id = IdOf(data);
    // Both tests are needed: the id must belong to this pool and still be the one on request. A
    // late or repeated answer fails once the request has been cleared.
    if (!id || !IsCurrentRequest(*id) || !Owns(*id)) return;
    loadedVideo_ = *id;
    // Relies on currentIndex_ still naming the unit that was requested.
    loadedIndex_ = currentIndex_;
    for (AdUnit& unit : units_) unit.OnLoaded(*id);
    ClearCurrentRequest();
    if (MopubCenter* centre = MopubCenter::GetInstance()) centre->RemoveFromLoadingList(this);
    UserData& user = UserData::GetInstance();
    ++user.videoRecord.VideoNetworkSuccessNum;
    user.WriteVideoRecord();
}

void AdPool::OnUnitLoadFail(const funmsg::Payload& data) {
    const std::string* id = IdOf(data);
    if (!id || !IsCurrentRequest(*id) || !Owns(*id)) return;
    ClearCurrentRequest();
    // The next attempt takes the following unit, so one failing unit does not hold up the others.
    AdvanceIndex();
    if (MopubCenter* centre = MopubCenter::GetInstance()) {
        centre->RemoveFromLoadingList(this);
        centre->AddToWaitingLoadQueue(this);
    }
    // Called after the pool has rejoined the queue, so the centre can already find it there.
    LoadNextOfType();
    UserData& user = UserData::GetInstance();
    ++user.videoRecord.VideoNetworkFailNum;
    user.WriteVideoRecord();
}

void AdPool::OnUnitConsume(const funmsg::Payload& data) {
    const std::string* id = IdOf(data);
    if (!id || !Owns(*id)) return;
    // Stopped here as well because Consume returns early, without stopping the guards, when no ad
    // is loaded.
    StopDelayChecks();
    Consume();
}

void AdPool::StopDelayConsume(const funmsg::Payload& data) {
    const std::string* id = IdOf(data);
    // Ends only the guards; the ad stays loaded until it is consumed.
    if (id && *id == loadedVideo_ && !loadedVideo_.empty()) StopDelayChecks();
}

void AdPool::AddUnits(AdType t, const std::vector<std::string>& ids) {
    for (const std::string& id : ids) AddUnit(t, id);
}

void AdPool::AddUnit(const AdUnit& unit) {
    // Compared by id alone: a unit with a known id is ignored even if its type differs.
    if (Owns(unit.GetAdUnit())) return;
    ids_.push_back(unit.GetAdUnit());
    units_.push_back(unit);
}

void AdPool::AddUnit(AdType t, const std::string& id) { AddUnit(AdUnit(t, id)); }

void AdPool::RemoveUnit(const AdUnit& u) { RemoveUnit(u.GetAdUnit()); }

void AdPool::RemoveUnit(const std::string& id) {
    // Walks backwards so that an erase does not shift entries still to be visited.
    for (int i = static_cast<int>(ids_.size()) - 1; i >= 0; --i) {
        if (ids_[i] != id) continue;
        ids_.erase(ids_.begin() + i);
        units_.erase(units_.begin() + i);
        // The indices keep naming the same units; a removed loaded unit takes its ad with it.
        if (i < currentIndex_) --currentIndex_;
        // With units a, b, c, current 2 and loaded 1, removing a gives current 1 and loaded 0.
        // Removing b instead gives current 1 and drops the loaded ad.
        if (i < loadedIndex_) {
            --loadedIndex_;
        } else if (i == loadedIndex_) {
            loadedIndex_ = -1;
            loadedVideo_.clear();
        }
    }
    // Needed when the current unit was the last one and is gone, or when the pool is now empty.
    if (currentIndex_ >= static_cast<int>(ids_.size())) currentIndex_ = 0;
}

bool AdPool::Owns(const std::string& id) const {
    return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
}

bool AdPool::IsCurrentRequest(const std::string& id) const {
    return id == MopubCenter::CurrentRequestVideo || id == MopubCenter::CurrentRequestInterstitial;
}

void AdPool::AdvanceIndex() {
    ++currentIndex_;
    // With three units the index goes 0, 1, 2 and back to 0; a single unit is requested again and
    // again.
    if (currentIndex_ >= static_cast<int>(ids_.size())) currentIndex_ = 0;
}

void AdPool::ClearCurrentRequest() const {
    // Clears only this type's id, so a request of the other type that is under way still gets its
    // answer.
    if (poolType_ == AdType::Interstitial) {
        MopubCenter::CurrentRequestInterstitial.clear();
    } else {
        MopubCenter::CurrentRequestVideo.clear();
    }
}

void AdPool::LoadNextOfType() const {
    MopubCenter* centre = MopubCenter::GetInstance();
    if (!centre) return;
    if (poolType_ == AdType::Interstitial) {
        centre->LoadNextInterstitial();
    } else {
        centre->LoadNextVideo();
    }
}

}  // namespace game
