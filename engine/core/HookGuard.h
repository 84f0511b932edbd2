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
// The same for a call that belongs to no component; this one needs no objects, so the frame-free part of
// the engine (resources, the log) can guard its callbacks too.
void LogCaughtException(std::string_view hook);
// Both of the above: `owner` follows the hook's name in the line (" of Type on \"object\"" or nothing).
void LogCaughtExceptionOf(std::string_view hook, std::string_view owner);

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

// GuardHook for a call that belongs to no component.
template <class F>
bool GuardCall(std::string_view hook, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (...) {
        LogCaughtException(hook);
        return false;
    }
}

}  // namespace engine
