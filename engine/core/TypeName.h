#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable, namespace-qualified name of a type ("game::SingleHeroContrl"), for log lines and names.
std::string TypeName(const std::type_info& type);
// The same from a compiler's mangled name (std::type_info::name()); the mangled text when it cannot be read.
std::string DemangledName(const char* mangled);

}  // namespace engine
