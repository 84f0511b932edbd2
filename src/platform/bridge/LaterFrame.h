#pragma once

#include <functional>
#include <memory>

namespace game {

// Any thread. Runs `work` on the main thread in a later frame (through the main-thread queue), unless
// `owner` has expired by then: a service posts its answers with a weak reference to itself, so an answer
// of a service that was replaced meanwhile is dropped instead of reaching freed memory.
void PostLater(std::weak_ptr<void> owner, std::function<void()> work);

}  // namespace game
