// Career progress: the progress text both ways and a finished level.
#include <algorithm>

#include "server/PlayerState.h"
#include "server/Routes.h"

namespace server {

namespace {

using nlohmann::json;

int MaxLevel(GameCall& call) { return static_cast<int>(call.Data().Int("/levels")); }
int MaxStars(GameCall& call) { return static_cast<int>(call.Data().Int("/maxStars")); }

json LevelInfo(GameCall& call) {
    call.Int("type", 0, 1);
    return state::LevelText(call);
}

std::optional<LevelStars> Reached(GameCall& call, int level) {
    for (const LevelStars& known : call.Store().Levels(call.Me().id))
        if (known.level == level) return known;
    return std::nullopt;
}

// A finished career level: its stars are kept when better, and a won level (a star or more) opens the next,
// as the game opens it; a lost one opens nothing.
json LevelFinished(GameCall& call) {
    const int level = static_cast<int>(call.Int("passedLevel", 1, MaxLevel(call)));
    const int star = static_cast<int>(call.Int("passedStar", 0, MaxStars(call)));
    const std::vector<int64_t> missions = call.IntList("mission", 1, MaxStars(call));
    if (star > static_cast<int>(missions.size())) call.Refuse(result::kBadUpload, "more stars than missions");
    Player& me = call.Me();
    const std::optional<LevelStars> known = Reached(call, level);
    // A level the map opened by video is one past the newest the server knows.
    if (!known && level > me.newestLevel + 1) {
        call.Refuse(result::kBadUpload, "level " + std::to_string(level) + " is not open");
    }
    call.Store().SetLevel(me.id, {level, std::max(star, known ? known->star : 0)});
    if (!known) me.newestLevel = std::max(me.newestLevel, level);
    const int next = level + 1;
    if (star > 0 && next <= MaxLevel(call) && !Reached(call, next)) {
        call.Store().SetLevel(me.id, {next, 0});
        me.newestLevel = next;
    }
    return {{"star", state::TotalStars(call)}, {"progress", state::LevelText(call)}};
}

// The game's whole progress text when its own is ahead: merged, so no level or star the server holds is
// lost; the newest level is the game's. It names only levels the player has reached, or the next one (the
// map opens it by video), so a text cannot open the levels after it.
json UploadLevels(GameCall& call) {
    call.Int("type", 0, 1);
    int newest = 0;
    std::vector<LevelStars> levels;
    if (!state::ParseLevelText(call.Text("data"), MaxLevel(call), MaxStars(call), newest, levels)) {
        call.Refuse(result::kBadUpload, "the level progress does not read");
    }
    const int open = call.Me().newestLevel + 1;
    int furthest = newest;
    for (const LevelStars& level : levels) furthest = std::max(furthest, level.level);
    if (furthest > open) {
        call.Refuse(result::kBadUpload, "the level progress names level " + std::to_string(furthest) +
                                            " past the next one, " + std::to_string(open));
    }
    for (const LevelStars& level : levels) {
        const std::optional<LevelStars> known = Reached(call, level.level);
        call.Store().SetLevel(call.Me().id, {level.level, std::max(level.star, known ? known->star : 0)});
    }
    call.Me().newestLevel = newest;
    return state::LevelText(call);
}

}  // namespace

std::vector<Route> LevelRoutes() {
    return {
        {"checkpoint/info", Access::Player, &LevelInfo},
        {"checkpoint/finished", Access::Player, &LevelFinished},
        {"checkpoint/upload", Access::Player, &UploadLevels},
    };
}

}  // namespace server
