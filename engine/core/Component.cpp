/*
 * Carries a component's enabling, routines and named delayed calls to the World and its services,
 * and keeps the component's own record of them. Delayed calls are stored as pairs of name and
 * timer id, because timers are cancelled and queried by id. Operations stay entirely in the
 * component, in a list searched by name.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    // The timer callbacks capture this, so they are cancelled before the members go.
    CancelAllInvokes();
    World::Instance().OnComponentGone(*this);
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object, or once destroyed, only the flag changes and no hook runs.
    if (destroyed_ || !gameObject_->ActiveInHierarchy()) return;
    if (enabled) {
        // While a tree is being constructed, a component that has not had its Awake is left alone;
        // activating it here would run its hooks before the tree is whole.
        if (!World::Instance().Constructing() || awoken_) World::Instance().Activate(*this);
    } else {
        World::Instance().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return enabledCalled_ && !destroyed_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Instance().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Instance().Routines().Stop(handle.State()); }

void Component::StopAllRoutines() { World::Instance().Routines().StopAllOf(this); }

void Component::TrackRoutine(const std::shared_ptr<RoutineState>& state) {
    // Drops finished routines on each start, so the list does not grow with every routine ever
    // run.
    std::erase_if(routines_, [](const auto& w) { return w.expired(); });
    routines_.push_back(state);
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    auto& timers = World::Instance().Timers();
    std::erase_if(invokes_, [&](const auto& entry) { return !timers.Pending(entry.second); });
    // The callback needs its own timer id to find its entry, but the id exists only once Add
    // returns; the shared cell is filled in afterwards.
    auto id = std::make_shared<long long>(0);
    *id = timers.Add(
        seconds,
        [this, id, name, call = std::move(call)] {
            // Removed before the call, so that inside it IsInvoking no longer counts this timer
            // and a new Invoke under the same name is kept.
            std::erase_if(invokes_, [&](const auto& entry) { return entry.second == *id; });
            try {
                call();
            } catch (...) {
                LogCaughtException("Invoke \"" + name + "\"", this);
            }
        },
        TimeKind::Game, Token());
    invokes_.emplace_back(name, *id);
}

// One name can have several timers pending, since Invoke adds without replacing; this cancels them
// all.
void Component::CancelInvoke(const std::string& name) {
    auto& timers = World::Instance().Timers();
    for (auto& [n, id] : invokes_) {
        if (n == name) timers.Cancel(id);
    }
    std::erase_if(invokes_, [&](const auto& entry) { return entry.first == name; });
}

void Component::CancelAllInvokes() {
    auto& timers = World::Instance().Timers();
    for (auto& entry : invokes_) timers.Cancel(entry.second);
    invokes_.clear();
}

bool Component::IsInvoking(const std::string& name) const {
    auto& timers = World::Instance().Timers();
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const auto& entry) { return entry.first == name && timers.Pending(entry.second); });
}

void Component::BindOperation(const std::string& name, Operation operation) {
    for (auto& [n, op] : operations_) {
        if (n == name) {
            op = std::move(operation);
            return;
        }
    }
    operations_.emplace_back(name, std::move(operation));
}

bool Component::HasOperation(const std::string& name) const {
    return std::any_of(operations_.begin(), operations_.end(), [&](const auto& entry) { return entry.first == name; });
}

bool Component::CallOperation(const std::string& name, const std::string& argument) {
    for (auto& [n, op] : operations_) {
        if (n == name) {
            auto call = op;  // the operation may rebind itself
            call(argument);
            return true;
        }
    }
    return false;
}

}  // namespace engine
