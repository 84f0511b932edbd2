#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/platform/ads/AdType.h"
#include "src/platform/ads/AdUnit.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// A group of ad units of one type. It walks through its units in turn, keeps at most one loaded ad, and
// goes back into its type's load queue of the ad centre after the ad is used. It listens for the four pool
// messages ("Msg_MopubVideoLoaded", "Msg_MopubVideoLoadFail", "Msg_MopubVideoConsume",
// "Msg_MopubStopDelayConsume", payload the unit id) from Awake to OnDestroy and acts only on ids it owns.
// Lives on its own child object of the ad centre. Main thread.
class AdPool : public engine::Component {
public:
    static constexpr float kConsumeGuardSeconds = 45;  // game time from a show to a forced consume

    void Awake() override;
    void OnDestroy() override;

    // Requests the current unit as soon as it is not on screen (tested every second).
    void Begin();
    void Request();
    // False without a loaded ad. A loaded ad that the SDK no longer has consumes the pool (logged).
    bool IsReady();
    // Shows the loaded unit, sends "Msg_VideoStateChange", and consumes the pool 45 s later unless the SDK
    // reports the ad displayed first.
    void Show();
    // Drops the loaded ad, moves to the next unit and queues the pool for loading; starts no load.
    void Consume();

    // Units are kept once per id, in the order added.
    void AddUnits(AdType t, const std::vector<std::string>& ids);
    void AddUnit(const AdUnit& unit);
    void AddUnit(AdType t, const std::string& id);
    void RemoveUnit(const AdUnit& u);
    void RemoveUnit(const std::string& id);

    const std::string& PoolName() const { return poolName_; }
    void SetPoolName(std::string name) { poolName_ = std::move(name); }
    AdType PoolType() const { return poolType_; }
    void SetPoolType(AdType type) { poolType_ = type; }

    const std::vector<std::string>& Ids() const { return ids_; }
    int CurrentIndex() const { return currentIndex_; }
    const std::string& LoadedVideo() const { return loadedVideo_; }  // empty while none is loaded

private:
    void OnUnitLoaded(const funmsg::Payload& data);
    void OnUnitLoadFail(const funmsg::Payload& data);
    void OnUnitConsume(const funmsg::Payload& data);
    void StopDelayConsume(const funmsg::Payload& data);
    engine::Routine StartRequest();
    engine::Routine DelayCheckConsume();
    void StopDelayChecks();
    bool Owns(const std::string& id) const;
    bool IsCurrentRequest(const std::string& id) const;
    void AdvanceIndex();
    void ClearCurrentRequest() const;
    void LoadNextOfType() const;

    std::vector<std::string> ids_;
    std::vector<AdUnit> units_;
    int currentIndex_ = 0;  // the unit to load next
    std::string loadedVideo_;
    int loadedIndex_ = -1;
    std::string poolName_;
    AdType poolType_ = AdType::RewardVideo;
    std::vector<engine::RoutineHandle> delayChecks_;
};

}  // namespace game
