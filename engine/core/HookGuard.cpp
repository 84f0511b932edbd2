#include "engine/core/HookGuard.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

void LogCaughtException(std::string_view hook, const Component* component) {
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
    if (component) {
        line += " of ";
        line += TypeName(typeid(*component));
        if (const GameObject* object = component->GetGameObject()) line += " on \"" + object->Name() + "\"";
    }
    line += ": " + what + "; the game goes on with the next call. Fix the code that threw.";
    Log::Error(line);
}

}  // namespace engine
