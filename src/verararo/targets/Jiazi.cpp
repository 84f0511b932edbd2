/*
 * Shuffles the nine grid places and gives box i the i-th of them, so no place is handed out twice,
 * then moves the rack along z to the level's distance.
 */
#include "src/verararo/targets/Jiazi.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/verararo/MatchRules.h"

namespace game {

Jiazi::Jiazi()
    : pos{{-1, 0, 2.1f}, {0, 0, 2.1f},   {1, 0, 2.1f},  {-1, 0, 1.26f}, {0, 0, 1.26f},
          {1, 0, 1.26f}, {-1, 0, 0.42f}, {0, 0, 0.42f}, {1, 0, 0.42f}} {}

void Jiazi::Start() {
    Reshuffle(pos);
    if (boxs.size() > pos.size()) {
        engine::Log::Error("Jiazi: the rack holds " + std::to_string(boxs.size()) + " boxes but has " +
                           std::to_string(pos.size()) + " places; the extra boxes stay where they are");
    }
    // Four boxes take the first four shuffled places and leave five empty.
    for (size_t i = 0; i < boxs.size() && i < pos.size(); ++i) {
        if (engine::Transform* box = boxs[i].Get()) box->SetLocalPosition(pos[i]);
    }
    GetTransform().SetPosition({0, 0, MatchRules::Get().LevelDistance()});
}

}  // namespace game
