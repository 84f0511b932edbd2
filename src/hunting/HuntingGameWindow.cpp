#include "src/hunting/HuntingGameWindow.h"

#include "src/hunting/HuntingGameConfig.h"

namespace game {

void HuntingGameWindow::OnEnter() { HuntingGameConfig::gameWindow = this; }

}  // namespace game
