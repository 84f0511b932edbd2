/*
 * Writes the metre count into the label, so 10 reads "10m".
 */
#include "src/verararo/aim/DistanceBar.h"

#include <string>

#include "engine/ui/Text.h"

namespace game {

void DistanceBar::Redraw() {
    if (engine::Text* text = dis.Get()) text->SetText(std::to_string(meter_) + "m");
}

}  // namespace game
