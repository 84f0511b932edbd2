#pragma once

#include "engine/EngineFwd.h"

namespace game {

// Frames an item's model in a preview once it is placed in its holder (its parent): the shapes drawn for a
// model need not sit on its origin (a bow is drawn beside its grip, an arrow from its nock), and a
// preview's camera looks along the holder's axis, around which the holder may turn. The model moves in the
// holder's x-y plane until its drawn shapes are centred on that axis; one whose largest side is under
// `minSize` (holder units) first grows to it. A model without a parent or with nothing drawn stays as
// placed.
void FramePreviewModel(engine::GameObject& model, float minSize);

// What the previews' models grow to at least: two thirds of a bow's height at the previews' scale, so that a
// sight's ring reads as well as a bow.
inline constexpr float kPreviewModelMinSize = 160;

}  // namespace game
