/*
 * Queues the work together with its owner check, which runs at delivery and not at posting.
 */
#include "src/platform/bridge/LaterFrame.h"

#include <utility>

#include "engine/core/MainThreadQueue.h"

namespace game {

void PostLater(std::weak_ptr<void> owner, std::function<void()> work) {
    engine::MainThreadQueue::Instance().Post([owner = std::move(owner), work = std::move(work)] {
        if (owner.lock()) work();
    });
}

}  // namespace game
