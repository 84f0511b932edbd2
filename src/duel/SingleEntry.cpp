#include "src/duel/SingleEntry.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool SingleEntry::clickedVideo = false;

namespace {

[[maybe_unused]] const bool registered =
    (GameSingletons::OnReset([] { SingleEntry::clickedVideo = false; }), true);

}  // namespace

}  // namespace game
