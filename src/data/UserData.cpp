/*
 * Keeps one UserData for the whole run; a reset overwrites it in place, so references to it stay
 * valid.
 */
#include "src/data/UserData.h"

#include "src/shell/GameSingletons.h"

namespace game {

UserData& UserData::GetInstance() {
    static UserData* instance = [] {
        auto* record = new UserData();
        GameSingletons::OnReset([record] { *record = UserData(); });
        return record;
    }();
    return *instance;
}

}  // namespace game
