#pragma once

namespace game {

// Names of the engine scenes of an earlier layout. The game runs in one scene and reads none of them.
struct SceneDefine {
    static constexpr const char* Init = "init";
    static constexpr const char* Start = "start";
    static constexpr const char* Map = "map";
    static constexpr const char* SuperMap = "supermap";
    static constexpr const char* Game = "game";
    static constexpr const char* Loading = "loading";
    static constexpr const char* PvpMap = "pvpmap";
    static constexpr const char* PvpMatch = "pvpmatch";
    static constexpr const char* Pvp = "pvp";
    static constexpr const char* Shezhun = "shezhun";
    static constexpr const char* Rank = "rank";
};

}  // namespace game
