/*
 * Describes one hunting layout: scalar settings plus three separate lists of points. Map reads it
 * in a single pass, and each point maps itself through HuntingPoint::Map.
 */
#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"
#include "src/data/tables/HuntingPoint.h"

namespace game {

// A hunting map layout ("HuntingConfig/huntingScene_" + number + variant suffix). `refreshSpeed` is in
// seconds.
struct HuntingScene {
    std::string name;
    int id = 0;
    std::string scene;
    float refreshSpeed = 0;
    int minAnimalNumber = 0;
    int maxAnimalNumber = 0;
    std::vector<HuntingPoint> startPoints;
    std::vector<HuntingPoint> birthPoints;
    std::vector<HuntingPoint> escapePoints;

    void Map(JsonMapper::Reader& r) {
        r.Field("name", name).Field("id", id).Field("scene", scene).Field("refreshSpeed", refreshSpeed);
        r.Field("minAnimalNumber", minAnimalNumber).Field("maxAnimalNumber", maxAnimalNumber);
        // Records is for lists of objects that have their own Map; plain values, and lists such as
        // a point's animal ids, go through Field.
        r.Records("startPoints", startPoints).Records("birthPoints", birthPoints);
        r.Records("escapePoints", escapePoints);
    }
};

}  // namespace game
