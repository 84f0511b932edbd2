/*
 * Works through a queue of object paths, clicking at most one per frame. AfterFrame looks at the
 * front entry alone and leaves it queued until its object is active and can be hit, so one that
 * never appears holds up those behind it.
 */
#include "app/ScriptedPresses.h"

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {

namespace {

// The first name may sit at any depth, the rest is a path below it. Inactive matches are passed
// over for a later one.
engine::GameObject* FindAnywhere(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& root : engine::World::Instance().Roots()) {
        for (engine::GameObject* named : root->FindAllDeep(first)) {
            engine::GameObject* found = rest.empty() ? named : named->FindChild(rest);
            if (found && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

}  // namespace

void ScriptedPresses::AfterFrame() {
    if (pending_.empty()) return;
    engine::GameObject* target = FindAnywhere(pending_.front());
    const engine::RectTransform* rect = target ? engine::RectTransform::Of(target) : nullptr;
    if (!rect) return;
    const engine::Vector2 at = rect->GetScreenRect().Center();
    const engine::Graphic* front = engine::EventSystem::Instance().RaycastAt(at);
    // The topmost graphic at the centre has to belong to the target, or the click would land on
    // whatever covers it.
    if (!front || !front->GetGameObject()->IsChildOf(*target)) return;
    engine::Input::PointerDown(at);
    engine::Input::PointerUp(at);
    engine::Log::Info("Scripted press: " + pending_.front());
    pending_.pop_front();
}

}  // namespace app
