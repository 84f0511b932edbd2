/*
 * Forwards the two culture getters and resets the run-time values by assigning in place, which
 * keeps the class's reference aliases bound to `runtime`.
 */
#include "src/data/tables/ProjectConst.h"

#include "engine/text/Culture.h"
#include "src/data/store/JsonMapper.h"

namespace game {

const engine::Culture& ProjectConst::GetCulture() { return JsonMapper::GetCulture(); }

const engine::Culture& ProjectConst::GetCurrentCulture() { return engine::Culture::Current(); }

void ProjectConst::ResetRuntimeValues() { runtime = ProjectRuntime(); }

}  // namespace game
