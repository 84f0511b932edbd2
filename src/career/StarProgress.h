#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "src/data/cache/StarInfoData.h"
#include "src/data/tables/StarData.h"

namespace game {

// What the career map's star bar shows for the player's star state over the star-box table: the group of
// three boxes (a single last box from group 12 on), the bar's base and end in stars, the fill it grows to and,
// per box place, its id, threshold, quality, place along the bar and state. Pure; main thread.
struct StarProgress {
    static constexpr int kSingleBoxGroup = 12;

    enum class BoxState { Ahead, Claimed, Claimable };
    struct Box {
        bool shown = false;
        int id = 0;
        int threshold = 0;
        int quality = 0;
        float position = 1;  // fraction of the bar's width from its start; the third box keeps its layout place
        BoxState state = BoxState::Ahead;
    };

    int group = 0;
    int base = 0;
    int end = 0;
    float fill = 0;  // 0..1
    std::array<Box, 3> boxes;

    // The first box whose reward is still open, 1-based; the last entry is never tested, so with every
    // earlier box claimed it is the last. 0 for an empty list.
    static int FirstOpenBox(const StarInfoData& info);
    // Nullopt, with `error` saying why, when the table lacks a threshold the group needs.
    static std::optional<StarProgress> Make(const StarInfoData& info, const std::map<int, StarData>& table,
                                            std::string& error);
    // "S/b".
    std::string Counter(int stars) const { return std::to_string(stars) + "/" + std::to_string(end); }
};

}  // namespace game
