/*
 * Takes the price from the player's data before the base dialog's enter step runs.
 */
#include "src/home/profile/ChangeNationSureWindow.h"

#include "src/data/player/UserData.h"

namespace game {

void ChangeNationSureWindow::OnEnter() {
    cost = UserData::GetInstance().ChangeNationCost;
    ResetSureWindow::OnEnter();
}

}  // namespace game
