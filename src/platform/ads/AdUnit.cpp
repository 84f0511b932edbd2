/*
 * Wraps the mediation SDK's load, ready and show calls for one ad unit id: a request goes out only
 * once the ad centre is initialized, a load report with the same id raises the ready flag, and
 * showing or consuming the ad drops it.
 */
#include "src/platform/ads/AdUnit.h"

#include <utility>

#include "src/data/player/UserData.h"
#include "src/platform/ads/AdMediation.h"
#include "src/platform/ads/MopubCenter.h"

namespace game {

namespace {

AdFormat FormatOf(AdType type) {
    return type == AdType::RewardVideo ? AdFormat::Rewarded : AdFormat::Interstitial;
}

}  // namespace

AdUnit::AdUnit(AdType type, std::string id) : id_(std::move(id)), type_(type) {}

void AdUnit::Request() {
    MopubCenter* centre = MopubCenter::GetInstance();
    if (!centre || !centre->Initialized()) return;
    if (type_ == AdType::RewardVideo) {
        MopubCenter::CurrentRequestVideo = id_;
    } else {
        MopubCenter::CurrentRequestInterstitial = id_;
    }
    AdMediation::Instance().LoadAd(FormatOf(type_), id_);
    UserData& user = UserData::GetInstance();
    // Requests of both types are counted here, interstitials included.
    ++user.videoRecord.VideoNetworkRequestNum;
    user.WriteVideoRecord();
}

bool AdUnit::IsReady() {
    if (!ready_) return false;
    // The flag is only a first filter. Once the SDK answers no, the flag stays down, and the unit
    // is not ready until OnLoaded arrives again with its id.
    ready_ = AdMediation::Instance().IsAdReady(FormatOf(type_), id_);
    return ready_;
}

void AdUnit::Show() {
    ready_ = false;
    AdUnit::videoPending = false;
    AdMediation::Instance().ShowAd(FormatOf(type_), id_);
    ShowVideoEvent();
}

void AdUnit::OnLoaded(const std::string& id) {
    if (id == id_) ready_ = true;
}

void AdUnit::OnConsume(const std::string& id) {
    if (id == id_) ready_ = false;
}

void AdUnit::ShowVideoEvent() {
    const int kind = type_ == AdType::RewardVideo ? 1 : 3;
    UserData& user = UserData::GetInstance();
    user.RecordAdjust(kind);
    user.RecordFirebase(kind, 0);
}

}  // namespace game
