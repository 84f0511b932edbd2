/*
 * Maps one animal row from JSON and then derives two numeric ranges from its comma-separated
 * texts. The raw texts stay in the record beside the parsed numbers, and a text that is not a pair
 * refuses the row through the reader.
 */
#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// One hunting animal ("config/huntAnimalConfig"). `standTime` and `activeRange` are "a,b" texts whose two
// numbers the table reader puts into `standbyRange` and `randomDistance`.
struct HuntingAnimalConfig {
    int id = 0;
    std::string animalName;
    std::string prefabName;  // model path under "prefab/animal/"
    std::string animalSkin;  // material under "HuntingSkin/"
    int killPoint = 0;
    std::string skip;
    double frightenedRange = 0;
    double normalSpeed = 0;
    double frightenedSpeed = 0;
    // Not a JSON field: it is empty until Map succeeds, when a standTime of "2,5" gives the
    // numbers 2 and 5.
    std::vector<double> standbyRange;
    std::string standTime;
    int attackIs = 0;
    double recoveryTime = 0;
    int hp = 0;
    int flyIs = 0;
    std::vector<double> randomDistance;
    std::string activeRange;
    std::string soundNormal;
    std::string soundFrightened;
    std::string soundDeath;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("animalName", animalName).Field("prefabName", prefabName);
        r.Field("animalSkin", animalSkin).Field("killPoint", killPoint).Field("skip", skip);
        r.Field("frightenedRange", frightenedRange).Field("normalSpeed", normalSpeed);
        r.Field("frightenedSpeed", frightenedSpeed).Field("standTime", standTime).Field("attackIs", attackIs);
        r.Field("recoveryTime", recoveryTime).Field("hp", hp).Field("flyIs", flyIs);
        r.Field("activeRange", activeRange).Field("soundNormal", soundNormal);
        r.Field("soundFrightened", soundFrightened).Field("soundDeath", soundDeath);
        // After a failed field read, standTime or activeRange may still hold its empty default, so
        // the pairs are parsed only once the fields have mapped.
        if (!r.Ok()) return;
        auto stand = JsonMapper::ParsePair(standTime);
        if (!stand) {
            r.Refuse("standTime", "must be two numbers separated by a comma, not \"" + standTime + "\"");
            return;
        }
        auto active = JsonMapper::ParsePair(activeRange);
        if (!active) {
            r.Refuse("activeRange", "must be two numbers separated by a comma, not \"" + activeRange + "\"");
            return;
        }
        // Both ranges are assigned only after both texts have parsed, so a refused row never pairs
        // one new range with one old.
        standbyRange = *stand;
        randomDistance = *active;
    }
};

}  // namespace game
