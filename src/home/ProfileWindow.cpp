/*
 * Picks the career to show and closes the window by its own name.
 */
#include "src/home/ProfileWindow.h"

#include "src/data/DataCache.h"
#include "src/shell/UIManager.h"

namespace game {

const CareerData* ProfileWindow::ShownCareer() const {
    if (!IsSelf) return &CData;
    const std::optional<CareerData>& own = DataCache::Instance().careerData;
    // Null while no own career is cached, so callers must check.
    return own ? &*own : nullptr;
}

void ProfileWindow::OnBack() {
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName());
}

}  // namespace game
