/*
 * Fills the marker once from MatchRules, so the career wind must be settled before Start runs.
 */
#include "src/verararo/aim/Wind.h"

#include "engine/core/Transform.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/verararo/MatchRules.h"

namespace game {

void Wind::Start() {
    engine::Text* label = num.Get();
    if (!label) return;
    const MatchRules& rules = MatchRules::Get();
    if (engine::Transform* arrow = wind.Get()) {
        // Direction 0 turns the graphic by half a turn; any other value leaves it unrotated.
        arrow->SetLocalEulerAngles(rules.CareerWindDir() != 0 ? engine::Vector3{0, 0, 0}
                                                       : engine::Vector3{0, 0, 180});
    }
    label->SetText(engine::NumberFormat::Format("{0:N1}", rules.CareerWind(), engine::Culture::Current()));
}

}  // namespace game
