#pragma once

#include <string_view>
#include <utility>

namespace engine {

class Component;

// Every call the engine makes into game code (a component's hooks, a routine step, a delayed call, a
// main-thread queue item, a frame hook) goes through GuardHook: an exception escaping it is logged as an
// error naming the call, the component and its object, and goes no further, so the frame carries on with
// the next call. Main thread only.

// Every such log line starts with this; the test fixture fails a test that logs one.
inline constexpr std::string_view kCaughtExceptionPrefix = "Exception caught in ";

// Logs the exception being handled. `hook` names the call ("Update", "a main-thread queue item");
// `component` may be null for calls that belong to no component.
void LogCaughtException(std::string_view hook, const Component* component);

// Answers false when `call` threw.
template <class F>
bool GuardHook(std::string_view hook, const Component* component, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        LogCaughtException(hook, component);
        return false;
    }
}

}  // namespace engine
