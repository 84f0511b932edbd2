/*
 * Tests for missing or empty text; a text of spaces counts as present.
 */
#include "src/shell/util/StringExtension.h"

namespace game {

bool StringExtension::IsNullOrEmpty(OptionalText text) { return !text || text->empty(); }

bool StringExtension::IsNullOrEmpty(const char* text) { return !text || *text == '\0'; }

}  // namespace game
