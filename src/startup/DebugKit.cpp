/*
 * The forms for messages, warnings, errors and exceptions all end in one Write helper, which holds
 * the debug check and appends the context's name, so a change there reaches all of them. The
 * assertion forms have empty bodies and never get that far.
 */
#include "src/startup/DebugKit.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/data/tables/ProjectConst.h"

namespace game {

namespace {

void Write(engine::LogLevel level, std::string_view message, const engine::GameObject* context) {
    if (!ProjectConst::IsDebug) return;
    // The forms without a context pass null and rely on this branch; the message is then written
    // unchanged.
    if (!context) {
        engine::Log::Write(level, message);
        return;
    }
    // Message "no target" with an object named "Bow" becomes: no target (object "Bow").
    engine::Log::Write(level, std::string(message) + " (object \"" + context->Name() + "\")");
}

}  // namespace

void DebugKit::Log(std::string_view message) { Write(engine::LogLevel::Info, message, nullptr); }

void DebugKit::Log(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Info, message, context);
}

void DebugKit::LogWarning(std::string_view message) { Write(engine::LogLevel::Warning, message, nullptr); }

void DebugKit::LogWarning(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Warning, message, context);
}

void DebugKit::LogError(std::string_view message) { Write(engine::LogLevel::Error, message, nullptr); }

void DebugKit::LogError(std::string_view message, const engine::GameObject* context) {
    Write(engine::LogLevel::Error, message, context);
}

void DebugKit::LogException(const std::exception& exception) { LogException(exception, nullptr); }

void DebugKit::LogException(const std::exception& exception, const engine::GameObject* context) {
    // The text is built before Write checks the debug switch, so this concatenation is paid even
    // when nothing is logged.
    Write(engine::LogLevel::Error, std::string("Exception: ") + exception.what(), context);
}

void DebugKit::LogAssertion(std::string_view) {}

void DebugKit::LogAssertion(std::string_view, const engine::GameObject*) {}

}  // namespace game
