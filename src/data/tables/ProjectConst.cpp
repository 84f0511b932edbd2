#include "src/data/tables/ProjectConst.h"

#include "engine/text/Culture.h"
#include "src/data/store/JsonMapper.h"

namespace game {

const engine::Culture& ProjectConst::GetCulture() { return JsonMapper::GetCulture(); }

const engine::Culture& ProjectConst::GetCurrentCulture() { return engine::Culture::Current(); }

void ProjectConst::ResetRuntimeValues() {
    IsDebug = false;
    IsARNewVersion = false;
    MaxDefend = 155;
    MaxControl = 330;
    MaxPullSpeed = 290;
    MaxAimSpeed = 150;
    MaxZoom = 110;
    MaxBowAtkAddNum = 100;
    MaxBowRange = 100;
    MaxArrowAtk = 100;
    MaxArrowSpeed = 100;
}

}  // namespace game
