/*
 * Holds the static hunting match state and registers its reset with `GameSingletons`, so one call
 * puts back the arena and both stands.
 */
#include "src/hunting/HuntingGameConfig.h"

#include "src/shell/GameSingletons.h"

namespace game {

namespace {
constexpr engine::Vector3 kReadyPos1{-5.683f, 1.7f, -2.6f};
constexpr engine::Vector3 kReadyPos2{4.45f, 1.7f, -2.6f};

// Initialised for its side effect: the lambda registers the reset during static initialisation.
const bool registered = [] {
    GameSingletons::OnReset([] { HuntingGameConfig::Reset(); });
    return true;
}();
}  // namespace

std::shared_ptr<EntryData> HuntingGameConfig::curEntry;
engine::Vector3 HuntingGameConfig::readyPos1 = kReadyPos1;
engine::Vector3 HuntingGameConfig::readyPos2 = kReadyPos2;

void HuntingGameConfig::Reset() {
    (void)registered;
    curEntry.reset();
    readyPos1 = kReadyPos1;
    readyPos2 = kReadyPos2;
}

}  // namespace game
