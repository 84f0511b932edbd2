#include "engine/ui/UiProbe.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* UiProbe::FindActive(std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // "Name[N]": the N-th object of that name, counted from 1, active or not (the cells of a list).
    size_t nth = 0;
    if (const size_t open = first.find('['); open != std::string_view::npos && first.back() == ']') {
        const std::string_view digits = first.substr(open + 1, first.size() - open - 2);
        const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), nth);
        if (fault != std::errc() || end != digits.data() + digits.size() || nth == 0) return nullptr;
        first = first.substr(0, open);
    }
    size_t seen = 0;
    for (auto& root : World::Instance().Roots()) {
        for (GameObject* named : root->FindAllDeep(first)) {
            if (nth && ++seen != nth) continue;
            GameObject* found = rest.empty() ? named : named->FindChild(rest);
            if (found && found->ActiveInHierarchy()) return found;
            if (nth) return nullptr;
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
