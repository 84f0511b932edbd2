#pragma once

namespace game {

// Makes the counters, fly animations and the text, toggle and effect widgets usable in object trees
// described as data. Objects they refer to are given as child paths from the component's object. Called at
// start-up and by test set-up; idempotent.
void RegisterEffectWidgetComponents();

}  // namespace game
