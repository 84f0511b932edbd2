/*
 * Resets what the modes share and loads their templates, a template that yields nothing costing
 * only a warning.
 */
#include "src/shell/ModeController.h"

#include "engine/core/Log.h"
#include "src/data/UserData.h"
#include "src/platform/SDKManager.h"
#include "src/shell/ResourcesManager.h"

namespace game {

void ModeController::EnterMode() {
    SDKManager::SetChallengeEnable(false);
    UserData::GetInstance().ClearTextureCacha();
    ResourcesManager::RemoveAll();
}

// The strings are taken by value so they live on in the coroutine across the wait; `out` is a bare
// pointer, so its target must outlive the routine.
engine::Routine ModeController::LoadTemplate(std::string who, std::string path,
                                             std::shared_ptr<engine::Template>* out) {
    engine::Routine load = ResourcesManager::LoadTemplate(path, out);
    co_await std::move(load);
    if (!*out)
        engine::Log::Warning(who + ": \"" + path + "\" yields no object; that part of the scene is left out");
}

}  // namespace game
