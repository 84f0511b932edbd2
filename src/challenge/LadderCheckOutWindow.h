#pragma once

#include <string>

#include "src/shell/PopUpWindow.h"

namespace game {

// The weekly ladder result (window LadderCheckOut). Filling itself on each showing marks the week as seen:
// `DataCache.current_week` stored under "ladder_current_week_" + user id, which keeps the home screen from
// opening it again that week. "Msg_LadderClose" follows every closing. Main thread.
class LadderCheckOutWindow : public PopUpWindow {
public:
    static constexpr const char* kWeekKeyPrefix = "ladder_current_week_";
    static std::string WeekKey(const std::string& userId) { return kWeekKeyPrefix + userId; }

protected:
    void OnEnter() override;
    void OnClosed() override;
};

}  // namespace game
