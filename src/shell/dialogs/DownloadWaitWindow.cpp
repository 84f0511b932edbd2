/*
 * Places the window on the Top layer and changes nothing else.
 */
#include "src/shell/dialogs/DownloadWaitWindow.h"

namespace game {

DownloadWaitWindow::DownloadWaitWindow() { _windowLayer = UIWindowLayer::Top; }

}  // namespace game
