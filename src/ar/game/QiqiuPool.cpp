/*
 * Lends balloons and takes them back, so that a popped one is reused. GetQiqiu moves a balloon
 * from unuseQueue to usingList, and the balloon itself calls RemoveFromUsing and Add2Unuse when it
 * is done. Both lists hold handles that may have gone empty, so a balloon is checked before it is
 * lent or parked.
 */
#include "src/ar/game/QiqiuPool.h"

#include <algorithm>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/ar/game/Qiqiu.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

void QiqiuPool::Start() { StartRoutine(MakeAhead()); }

engine::Routine QiqiuPool::MakeAhead() {
    for (int i = 0; i < kLimite; ++i) {
        if (Qiqiu* balloon = Make()) Add2Unuse(*balloon);
        co_await engine::NextFrame{};
    }
}

const engine::Template* QiqiuPool::Template() {
    // Loaded on first need and then kept. A failed load is not remembered, so the next call tries,
    // and logs, again.
    if (!template_) {
        template_ = ResourcesManager::LoadTemplateSync(templatePath);
        if (!template_)
            engine::Log::Error("QiqiuPool: \"" + templatePath + "\" yields no balloon; none is made");
    }
    return template_.get();
}

Qiqiu* QiqiuPool::Make() {
    const engine::Template* templ = Template();
    if (!templ) return nullptr;
    engine::GameObject* object = templ->Instantiate(GetGameObject());
    object->SetActive(false);
    Qiqiu* balloon = object->GetComponent<Qiqiu>();
    if (!balloon) {
        engine::Log::Error("QiqiuPool: \"" + templatePath +
                           "\" has no Qiqiu on its root; the object is dropped");
        engine::World::Instance().DestroyImmediate(object);
        return nullptr;
    }
    balloon->pool = this;
    return balloon;
}

Qiqiu* QiqiuPool::GetQiqiu() {
    Qiqiu* balloon = nullptr;
    // Handles of balloons destroyed while parked are dropped until a live one turns up or the
    // queue is empty.
    while (!balloon && !unuseQueue.empty()) {
        balloon = unuseQueue.front().Get();
        unuseQueue.pop_front();
    }
    if (!balloon) balloon = Make();
    if (!balloon) return nullptr;
    balloon->pool = this;
    usingList.emplace_back(balloon);
    return balloon;
}

void QiqiuPool::RemoveFromUsing(Qiqiu& balloon) {
    std::erase_if(usingList, [&balloon](const engine::Handle<Qiqiu>& h) { return h.Get() == &balloon; });
}

void QiqiuPool::Add2Unuse(Qiqiu& balloon) {
    balloon.GetGameObject()->SetActive(false);
    unuseQueue.emplace_back(&balloon);
}

void QiqiuPool::UnuseAll() {
    // A copy, because Unuse erases the balloon from usingList during the walk.
    const std::vector<engine::Handle<Qiqiu>> lent = usingList;
    for (auto it = lent.rbegin(); it != lent.rend(); ++it)
        if (Qiqiu* balloon = it->Get()) balloon->Unuse();
}

}  // namespace game
