#include "engine/ui/UiProbe.h"

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* UiProbe::FindActive(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& root : World::Instance().Roots()) {
        for (GameObject* named : root->FindAllDeep(first)) {
            GameObject* found = rest.empty() ? named : named->FindChild(rest);
            if (found && found->ActiveInHierarchy()) return found;
        }
    }
    return nullptr;
}

Vector2 UiProbe::ScreenCentre(const GameObject& object) {
    const RectTransform* rt = RectTransform::Of(&object);
    return rt ? rt->GetScreenRect().Center() : Vector2{};
}

std::string UiProbe::InFrontOf(const GameObject& target, Vector2 at, bool& nothing) {
    const Graphic* front = EventSystem::Instance().RaycastAt(at);
    nothing = front == nullptr;
    if (!front || front->GetGameObject()->IsChildOf(target)) return "";
    return front->GetGameObject()->Name();
}

}  // namespace engine
