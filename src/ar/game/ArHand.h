#pragma once

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"

namespace game {

class ARArrowCotrl;
class ARHeroContrl;
class ArrowPool;
class CombineHand;

// The first-person hand of both AR games. Main thread only.
namespace ArHand {

inline constexpr const char* kHandPath = "prefab/hero/bones";
inline constexpr const char* kArrowPathPrefix = "prefab/arrow/arrow_";  // + arrow id
inline constexpr const char* kBowPathPrefix = "prefab/bow/gong_";        // + bow id
inline constexpr const char* kSightPathPrefix = "prefab/miaozhun/maozhun_";  // + sight id

// The hand model from `templ` under `camera` (zero local pose, unit scale), hidden, with an ARHeroContrl on
// the equipped bow, sight and arrow, its skins set on the CombineHand of its child "bones" (into `combine`).
// Fills ARGameConfig::Hand1 and HandBreath1. Answers the archer.
ARHeroContrl* Make(const engine::Template& templ, engine::Transform* camera, engine::Handle<CombineHand>& combine);

// A new arrow from `pool` on the bow, owned by `owner` (0 in the single-player game), into `current`. An
// arrow still on the bow from before is parked first: two on the bow would both fly.
void Arm(ArrowPool* pool, engine::Handle<ARArrowCotrl>& current, uint32_t owner);

}  // namespace ArHand

}  // namespace game
