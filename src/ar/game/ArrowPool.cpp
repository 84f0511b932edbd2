/*
 * Lends arrows and takes them back, so that shooting seldom has to build one. LoadPrefab stores
 * the template and starts MakeAhead, which fills the pool over several frames. GetArrow prefers a
 * parked arrow and builds one otherwise. Lent arrows are tracked in usingList and parked ones in
 * unuseQueue.
 */
#include "src/ar/game/ArrowPool.h"

#include <algorithm>
#include <utility>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/ar/game/ARArrowCotrl.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

void ArrowPool::LoadPrefab(const std::string& path) {
    std::shared_ptr<engine::Template> templ = ResourcesManager::LoadTemplateSync(path);
    if (!templ) {
        engine::Log::Error("ArrowPool: \"" + path + "\" yields no arrow; the pool keeps its template");
        return;
    }
    template_ = templ;
    StartRoutine(MakeAhead(std::move(templ)));
}

// The template is taken by value: the routine lives across frames and needs its own share, even if
// template_ is replaced meanwhile.
engine::Routine ArrowPool::MakeAhead(std::shared_ptr<engine::Template> templ) {
    for (int i = 0; i < kLimite; ++i) {
        if (ARArrowCotrl* arrow = Make(*templ)) arrow->Die();
        // One arrow per frame spreads the cost of building them.
        co_await engine::NextFrame{};
    }
}

// The new arrow is inactive and in neither list; the caller either lends it or parks it.
ARArrowCotrl* ArrowPool::Make(const engine::Template& templ) {
    engine::GameObject* object = templ.Instantiate(GetGameObject());
    if (!object) return nullptr;
    ARArrowCotrl* arrow = object->AddComponent<ARArrowCotrl>();
    arrow->pool = this;
    object->SetActive(false);
    return arrow;
}

ARArrowCotrl* ArrowPool::GetArrow() {
    ARArrowCotrl* arrow = nullptr;
    // Handles of destroyed arrows yield null and are dropped: with two dead entries before a live
    // one, the loop pops three and lends the third.
    while (!arrow && !unuseQueue.empty()) {
        arrow = unuseQueue.front().Get();
        unuseQueue.pop_front();
    }
    if (!arrow) {
        if (!template_) {
            engine::Log::Error(
                "ArrowPool: an arrow was asked for before any template was given; none is lent");
            return nullptr;
        }
        // kLimite bounds only the arrows made ahead; demand beyond that lets the pool grow.
        arrow = Make(*template_);
        if (!arrow) return nullptr;
    }
    arrow->pool = this;
    usingList.emplace_back(arrow);
    return arrow;
}

void ArrowPool::RemoveFromUsing(ARArrowCotrl& arrow) {
    std::erase_if(usingList, [&arrow](const engine::Handle<ARArrowCotrl>& h) { return h.Get() == &arrow; });
}

// Leaves usingList untouched; taking a returning arrow out of it is the job of RemoveFromUsing.
void ArrowPool::Add2Unuse(ARArrowCotrl& arrow) {
    arrow.GetGameObject()->SetActive(false);
    unuseQueue.emplace_back(&arrow);
}

void ArrowPool::Destroy() {
    // Stopped first, so MakeAhead adds no further arrows during the teardown.
    StopAllRoutines();
    for (auto& h : usingList)
        if (ARArrowCotrl* a = h.Get()) engine::Destroy(a->GetGameObject());
    for (auto& h : unuseQueue)
        if (ARArrowCotrl* a = h.Get()) engine::Destroy(a->GetGameObject());
    usingList.clear();
    unuseQueue.clear();
    engine::Destroy(GetGameObject());
}

}  // namespace game
