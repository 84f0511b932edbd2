#include "src/platform/ar/ArSessionCamera.h"

#include "engine/core/Time.h"
#include "src/platform/ar/ArSessionService.h"

namespace game {

void ArSessionCamera::Awake() { ArSessionService::Instance().Track(GetTransform()); }

void ArSessionCamera::Update() { ArSessionService::Instance().Tick(engine::Time::DeltaTime()); }

}  // namespace game
