#pragma once

#include <string>

#include "engine/text/LocalizationTable.h"

namespace game {

// A term of the text table in the chosen language.
inline std::string Term(const char* term) { return engine::LocalizationTable::Instance().Translate(term); }

}  // namespace game
