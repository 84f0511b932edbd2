#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable, namespace-qualified name of a type ("game::SingleHeroContrl"), for log lines.
std::string TypeName(const std::type_info& type);

}  // namespace engine
