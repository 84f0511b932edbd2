#pragma once

#include <exception>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

// Logging front for developers: writes to the engine log at the matching level only while
// ProjectConst::IsDebug is on, so release builds log nothing through it. The forms with a context object add
// the object's name to the entry. Main thread (the debug switch is main-thread state).
class DebugKit {
public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::GameObject* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const engine::GameObject* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::GameObject* context);
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const engine::GameObject* context);
    // Assertions are never written, in any build.
    static void LogAssertion(std::string_view message);
    static void LogAssertion(std::string_view message, const engine::GameObject* context);
};

}  // namespace game
