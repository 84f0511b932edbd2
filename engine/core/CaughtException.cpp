#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

// The frame-free half of the hook guard: the line for an exception being handled, and the call of no
// component. The component's half (its type and object name) lives with the objects in HookGuard.cpp.
void LogCaughtExceptionOf(std::string_view hook, std::string_view owner) {
    std::string what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = TypeName(typeid(e)) + ": " + e.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    std::string line(kCaughtExceptionPrefix);
    line += hook;
    line += owner;
    line += ": " + what + "; the game goes on with the next call. Fix the code that threw.";
    Log::Error(line);
}

void LogCaughtException(std::string_view hook) { LogCaughtExceptionOf(hook, {}); }

}  // namespace engine
