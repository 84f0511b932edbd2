/*
 * Turns the player's star count and box list into the figures the star bar draws. Make takes the
 * first unclaimed box from FirstOpenBox, derives its group, reads the group's thresholds from the
 * table and then fills in one Box per place. Groups below kSingleBoxGroup show three boxes, later
 * ones a single box in the third place. A missing table row ends Make with no result and leaves
 * the reason in `error`.
 */
#include "src/career/StarProgress.h"

#include <algorithm>

namespace game {

int StarProgress::FirstOpenBox(const StarInfoData& info) {
    const int n = static_cast<int>(info.levels.size());
    // Stops one short of the end, so the last box is returned whether or not it is claimed.
    for (int i = 0; i + 1 < n; ++i)
        if (!info.levels[static_cast<size_t>(i)].claimed) return i + 1;
    return n;
}

std::optional<StarProgress> StarProgress::Make(const StarInfoData& info, const std::map<int, StarData>& table,
                                               std::string& error) {
    const int first = FirstOpenBox(info);
    if (first == 0) {
        error = "the star state lists no box";
        return std::nullopt;
    }
    auto row = [&](int id) -> const StarData* {
        auto it = table.find(id);
        if (it == table.end()) {
            error = "\"config/star\" has no box " + std::to_string(id);
            return nullptr;
        }
        return &it->second;
    };
    StarProgress bar;
    // Box ids are 1-based: first open box 5 gives group 1, which covers boxes 4 to 6 and starts
    // from the threshold of box 3.
    bar.group = (first - 1) / 3;
    const int g = bar.group;
    const bool single = g >= kSingleBoxGroup;
    const StarData* last = row(single ? 3 * g + 1 : 3 * g + 3);
    const StarData* previous = g == 0 ? nullptr : row(3 * g);
    if (!last || (g > 0 && !previous)) return std::nullopt;
    bar.base = previous ? previous->star : 0;
    bar.end = last->star;
    const int span = bar.end - bar.base;
    const int stars = info.star;
    // With base 10, end 25 and 16 stars the fill is 6/15 = 0.4. A span of zero or less would break
    // the division, so the bar is then either full or empty.
    bar.fill = span > 0 ? std::clamp(static_cast<float>(stars - bar.base) / static_cast<float>(span), 0.0f, 1.0f)
                        : (stars >= bar.end ? 1.0f : 0.0f);

    auto place = [&](Box& box, const StarData& data) {
        box.shown = true;
        box.id = data.id;
        box.threshold = data.star;
        box.quality = data.quality;
        box.position = span > 0 ? static_cast<float>(data.star - bar.base) / static_cast<float>(span) : 1.0f;
        const size_t entry = static_cast<size_t>(data.id - 1);
        const bool claimed = entry < info.levels.size() && info.levels[entry].claimed;
        // The threshold is tested before the claim, so a box above the star count is Ahead even if
        // its entry says claimed.
        box.state = stars < data.star ? BoxState::Ahead : claimed ? BoxState::Claimed : BoxState::Claimable;
    };
    if (single) {
        // The two hidden places carry the single box's id as well, while `shown` stays false for
        // them.
        for (Box& box : bar.boxes) box.id = last->id;
        place(bar.boxes[2], *last);
        bar.boxes[2].position = 1;
        return bar;
    }
    for (int k = 0; k < 2; ++k) {
        const StarData* data = row(3 * g + 1 + k);
        if (!data) return std::nullopt;
        place(bar.boxes[static_cast<size_t>(k)], *data);
    }
    place(bar.boxes[2], *last);
    bar.boxes[2].position = 1;
    return bar;
}

}  // namespace game
