/*
 * Maps a server quality number to the box picture to show, by an offset for the normal boxes and a
 * table for the asymmetric ones, with Green as the fallback.
 */
#include "src/rewards/boxes/BoxLevel.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

BoxLevel GetLevelByQuality(int quality) {
    static constexpr BoxLevel kAsymmetric[] = {BoxLevel::White,    BoxLevel::Green, BoxLevel::Blue,
                                               BoxLevel::Chest_15, BoxLevel::Red,   BoxLevel::Diamond,
                                               BoxLevel::Yellow,   BoxLevel::Ace,   BoxLevel::Champion};
    constexpr int kFirstAsymmetric = 11;
    constexpr int kAsymmetricCount = static_cast<int>(sizeof(kAsymmetric) / sizeof(kAsymmetric[0]));
    // Relies on Green, Blue, Red and Yellow being 3 to 6 in BoxLevel: quality 1 gives 3, Green,
    // and quality 4 gives 6, Yellow.
    if (quality >= 1 && quality <= 4) return static_cast<BoxLevel>(quality + 2);
    if (quality < kFirstAsymmetric) return BoxLevel::Green;
    // Quality 14 reads index 3, Chest_15. The table's order is the mapping, so a new look goes at
    // its end.
    if (quality < kFirstAsymmetric + kAsymmetricCount) return kAsymmetric[quality - kFirstAsymmetric];
    engine::Log::Warning("GetLevelByQuality: no box look for quality " + std::to_string(quality) +
                         "; it is shown as a green box");
    return BoxLevel::Green;
}

}  // namespace game
