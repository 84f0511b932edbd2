/*
 * Keeps what follows the last "::" of a demangled name, so a::b::C gives C; an unqualified name
 * comes back whole.
 */
#include "src/shell/scenes/BaseAllSceneSingleton.h"

#include "engine/core/TypeName.h"

namespace game {

std::string SingletonTypeName(const char* mangled) {
    std::string name = engine::DemangledName(mangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
