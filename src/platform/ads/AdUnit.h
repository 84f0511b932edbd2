#pragma once

#include <string>

#include "src/platform/ads/AdType.h"

namespace game {

// One ad unit id with its ready flag; the only caller of the ad-mediation SDK's load, ready and show
// operations. Main thread.
class AdUnit {
public:
    // A rewarded video an arena cell asked for is on its way; every ad outcome clears it.
    static inline bool videoPending = false;

    AdUnit(AdType type, std::string id);

    const std::string& GetAdUnit() const { return id_; }
    AdType Type() const { return type_; }

    // Asks the SDK to load an ad for this unit and books it as the current request of its type; dropped
    // while the ad centre is not initialized.
    void Request();
    // False without a loaded report; otherwise the SDK's answer, which is kept.
    bool IsReady();
    void Show();
    // A unit whose id matches becomes ready (OnLoaded) or not ready (OnConsume).
    void OnLoaded(const std::string& id);
    void OnConsume(const std::string& id);
    // The attribution and analytics milestones of one ad shown.
    void ShowVideoEvent();

private:
    std::string id_;
    AdType type_;
    bool ready_ = false;  // reported loaded and not yet shown or consumed
};

}  // namespace game
