#pragma once

#include <optional>

#include "src/challenge/RankCellData.h"
#include "src/home/CareerData.h"
#include "src/shell/BaseWindow.h"

namespace game {

// The profile window (window Profile). The opener fills it in the setup callback of UIManager::Show: the
// local player's own profile (`IsSelf`, its career from DataCache::careerData) or another player's, with his
// career `CData` and his ranking row `RData` (name, head, frame, flag). The back key closes it.
class ProfileWindow : public BaseWindow {
public:
    CareerData CData;
    std::optional<RankCellData> RData;
    bool IsSelf = false;
    bool ShowChallenge = false;

    // The career shown: the cached own career for the player's own profile, else CData.
    const CareerData* ShownCareer() const;

protected:
    void OnBack() override;
};

}  // namespace game
