#pragma once

#include <cstdint>

#include "src/rewards/boxes/opening/OpenBoxPanel.h"

namespace game {

// The large cash panel of a box opening: counts from the cash balance before the box and, after 0.7 s,
// rolls to the balance over 2 s. Template parts: "nameTxt", "numTxt", "totalTxt" (Text, NumberChange).
// Main thread only.
class OpenBoxCashPanel : public OpenBoxPanel {
public:
    static constexpr float kRollSeconds = 2;

    void Start() override;
};

}  // namespace game
