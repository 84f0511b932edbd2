/*
 * Describes a component by its type and, if it has one, its object for a caught-exception log
 * line; a null component leaves the description empty.
 */
#include "engine/core/HookGuard.h"

#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

namespace engine {

void LogCaughtException(std::string_view hook, const Component* component) {
    std::string owner;
    if (component) {
        owner = " of " + TypeName(typeid(*component));
        if (const GameObject* object = component->GetGameObject()) owner += " on \"" + object->Name() + "\"";
    }
    LogCaughtExceptionOf(hook, owner);
}

}  // namespace engine
