#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"
#include "engine/text/FormatArg.h"

namespace engine {

// Culture-aware number text in the manner of .NET composite formatting.
//
// A pattern is literal text with items "{index[,alignment][:format]}"; "{{" and "}}" stand for braces.
// Standard formats, letter case-insensitive, optional precision 0..99:
//   N  grouped, fixed decimals (culture's number decimals when no precision)
//   F  fixed decimals, no grouping
//   D  integers only: at least `precision` digits
//   C  currency: the culture's symbol, pattern and currency decimals (or the precision)
//   G  general: shortest of fixed and scientific ("1E+15"), 15 significant digits for a double, 7 for a
//      float, every digit of an integer
// An item without a format is "G". Rounding is half away from zero on the decimal digits of the value
// (after taking its 15 or 7 significant digits), so 2.5 "N0" is "3", -0.125 "N2" is "-0.13", and a value
// that rounds to zero is written without a sign. NaN and infinities write the culture's symbols whatever
// the format. Text arguments ignore the format.
class NumberFormat {
public:
    // One-value convenience: Format("+{0:N0}", 1500, culture).
    static std::string Format(std::string_view pattern, const FormatArg& value, const Culture& culture);
    static std::string Format(const Culture& culture, std::string_view pattern,
                              std::initializer_list<FormatArg> args);
    // The formatting above logs a refused pattern (bad braces, an index past the arguments, an unknown or
    // misapplied format) as an error and answers the pattern unchanged; this form reports the fault instead.
    static std::optional<std::string> TryFormat(std::string_view pattern, std::span<const FormatArg> args,
                                                const Culture& culture, std::string* error = nullptr);
    // One value with a standard format such as "N2"; nullopt for a format it cannot apply.
    static std::optional<std::string> FormatValue(const FormatArg& value, std::string_view format,
                                                  const Culture& culture, std::string* error = nullptr);

    // Reads a number as .NET's default double parse does: blanks around it, a leading sign, digits with
    // the culture's group separators in the integer part (an ordinary space is taken for a no-break-space
    // separator), the culture's decimal separator, an exponent, and the culture's NaN and infinity symbols.
    // False, with `value` untouched, for anything else or for a value out of the double range.
    static bool TryParse(std::string_view text, const Culture& culture, double& value);
};

}  // namespace engine
