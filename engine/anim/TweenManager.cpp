/*
 * Owns the tweens, steps them from a frame hook and resolves handles to them. Tweens sit in
 * slots_, while order_ lists handles in the order of stepping. A killed tween leaves its slot at
 * once through Release but stays in released_ until a later Update, because it may still be
 * running one of its own methods when it is killed.
 */
#include "engine/anim/TweenManager.h"

#include <algorithm>
#include <utility>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenManager::~TweenManager() = default;

void TweenManager::EnsureHook() {
    // The hook is added with the first tween; 0 means not yet added.
    if (hookId_ != 0) return;
    hookId_ = World::Instance().AddFrameHook(FramePhase::AfterUpdate, [this] { Update(); });
}

TweenHandle TweenManager::Add(std::unique_ptr<Tween> tween) {
    if (!tween) return {};
    EnsureHook();
    uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.tween = std::move(tween);
    const TweenHandle handle(index, slot.generation);
    slot.tween->self_ = handle;
    // Update compares this stamp with the current frame, so a tween is not stepped in the frame
    // that added it.
    slot.tween->createdFrame_ = Time::FrameCount();
    order_.push_back(handle);
    return handle;
}

Tween* TweenManager::Get(const TweenHandle& handle) const {
    const uint32_t index = handle.Index();
    if (index == 0 || index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[index];
    if (slot.generation != handle.Generation() || !slot.tween || slot.tween->killed_) return nullptr;
    return slot.tween.get();
}

void TweenManager::Release(Tween& tween) {
    const uint32_t index = tween.self_.Index();
    if (index == 0 || index >= slots_.size() || slots_[index].tween.get() != &tween) return;
    Slot& slot = slots_[index];
    released_.push_back(std::move(slot.tween));
    // The new generation empties old handles to the slot. 0 is passed over on wrap-around, as
    // default handles carry it.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
}

void TweenManager::Update() {
    released_.clear();
    updating_ = true;
    const long long frame = Time::FrameCount();
    // Callbacks may append to order_, so the count is fixed here and the loop uses indexes and a
    // copied handle.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const TweenHandle handle = order_[i];
        Tween* tween = Get(handle);
        if (!tween || tween->nested_ || tween->createdFrame_ >= frame) continue;
        // Tested before playing_, so a paused tween goes with its owner too.
        if (tween->OwnerGone()) {
            tween->Drop();
            continue;
        }
        if (!tween->playing_) continue;
        GuardHook("a tween step", nullptr,
                  [tween] { tween->Advance(tween->realTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()); });
    }
    std::erase_if(order_, [this](const TweenHandle& handle) {
        const Tween* tween = Get(handle);
        return !tween || tween->nested_;
    });
    updating_ = false;
}

// Collects handles first, since Kill callbacks can change order_, then looks each one up again.
// One already killed by an earlier callback is not counted, and nested tweens are left to their
// sequence.
template <class Match>
int TweenManager::KillMatching(Match match, bool complete) {
    std::vector<TweenHandle> matching;
    for (const TweenHandle& handle : order_) {
        const Tween* tween = Get(handle);
        if (tween && !tween->nested_ && match(*tween)) matching.push_back(handle);
    }
    int killed = 0;
    for (const TweenHandle& handle : matching) {
        if (Tween* tween = Get(handle)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::KillAll(const Component& owner, bool complete) {
    return KillMatching([&](const Tween& t) { return t.OwnerToken() && t.OwnerToken() == owner.Token(); },
                        complete);
}

// SetTarget with a component also stores that component's object, so this covers tweens aimed at
// the object's components as well.
int TweenManager::KillAll(const GameObject& owner, bool complete) {
    return KillMatching([&](const Tween& t) { return t.OwnerToken() && t.OwnerObject() == &owner; },
                        complete);
}

// Paused and nested tweens count too.
size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.tween && !slot.tween->killed_; }));
}

void TweenManager::ResetForTests() {
    for (uint32_t index = 1; index < slots_.size(); ++index) {
        Slot& slot = slots_[index];
        if (!slot.tween) continue;
        // Sets the flag directly instead of calling Kill, so neither OnKilled nor the kill
        // callback runs.
        slot.tween->killed_ = true;
        released_.push_back(std::move(slot.tween));
        if (++slot.generation == 0) slot.generation = 1;
        free_.push_back(index);
    }
    order_.clear();
    if (!updating_) released_.clear();  // from a callback, a tween on the stack stays until the next frame
}

}  // namespace engine
