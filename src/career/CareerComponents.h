#pragma once

namespace game {

// Makes the career's components usable in object trees described as data. Idempotent.
void RegisterCareerComponents();

}  // namespace game
