/*
 * Demangles a type's name and keeps what follows the last "::", so "game::UIManager" comes out as
 * "UIManager".
 */
#include "src/shell/BaseAllSceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string SingletonTypeName(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace game
