#include "src/duel/SingleEntry.h"

#include "src/shell/GameSingletons.h"

namespace game {

bool SingleEntry::clickedVideo = false;
bool SingleEntry::showReward = false;

namespace {

[[maybe_unused]] const bool registered =
    (GameSingletons::OnReset([] {
        SingleEntry::clickedVideo = false;
        SingleEntry::showReward = false;
    }), true);

}  // namespace

}  // namespace game
