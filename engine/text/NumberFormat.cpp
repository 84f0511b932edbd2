/*
 * Turns numbers into culture-styled text and reads such text back into a double. For writing, a
 * value first becomes a Decimal, a digit string with a scale. RoundAt cuts that to the wanted
 * length, and the text builders then add the separators, signs and currency signs taken from the
 * Culture. TryFormat walks a pattern and hands each item to FormatValue, while the Format
 * overloads wrap TryFormat and log a refusal. Rounding has to come before the digits, the scale or
 * the sign are read, because it can change all three. TryParse goes the other way and shares no
 * state with the writing side.
 */
#include "engine/text/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/TextEncoding.h"

namespace engine {

namespace {

// A finite value as decimal digits: |value| = 0.d1 d2 ... dn x 10^scale, no trailing zeros; zero has no
// digits.
struct Decimal {
    // Examples of the form: 1500 is digits "15" with scale 4, 123.4 is "1234" with scale 3, and
    // 0.05 is "5" with scale -1.
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// Restores the normal form after digits were set or cut. The scale counts from the front, so
// dropping zeros at the back leaves the value alone. When no digit is left the sign goes too,
// which is why -0.4 written with no decimals is "0" and not "-0".
void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.scale = 0;
        d.negative = false;
    }
}

// The scale is taken from the full digit count before the zeros are stripped: 1500 has four
// digits, so it stays at scale 4 when "1500" shrinks to "15". Zero would print as one digit "0",
// so its digits are cleared to match the normal form.
Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    if (magnitude == 0) d.digits.clear();
    StripTrailingZeros(d);
    return d;
}

// The value correctly rounded to `significant` digits, which is where .NET's classic formatting starts.
Decimal FromReal(double value, int significant) {
    Decimal d;
    // Negative zero compares equal to zero and also leaves here, without a sign.
    if (value == 0) return d;
    // Callers ask for at most 17 significant digits, so mantissa, point and exponent fit with room
    // to spare.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    std::string_view text(buf);
    size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits += text[i];
    }
    // The printed form has one digit before the point, while Decimal has none, hence the extra 1:
    // 123.4 prints as 1.234...e+02 and gets scale 3.
    d.scale = std::atoi(buf + e + 1) + 1;
    d.negative = value < 0;
    StripTrailingZeros(d);
    return d;
}

// Keeps `keep` leading digits, rounding half away from zero on the next one.
void RoundAt(Decimal& d, int keep) {
    const int n = static_cast<int>(d.digits.size());
    if (keep >= n) return;
    // The cut lies before even the first digit's left neighbour, so no digit can round up: 0.004
    // to one decimal has scale -2 and `keep` -1, and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        StripTrailingZeros(d);
        return;
    }
    // `keep` may be 0 here: 0.5 with no decimals looks at its '5', keeps nothing and goes through
    // the carry below to become 1.
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        // Carries leftward through the nines.
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran off the front, so the number gains a digit: 999.5 with no decimals
            // goes from "999" to "000", then to "1000" with scale 4, which is stripped to "1".
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    StripTrailingZeros(d);
}

// The digits left of the decimal point. Stripped zeros are put back, so "15" with scale 4 gives
// "1500"; a value below one gives "0".
std::string IntegerDigits(const Decimal& d) {
    if (d.scale <= 0) return "0";
    std::string out = d.digits.substr(0, std::min<size_t>(d.digits.size(), d.scale));
    out.append(d.scale - out.size(), '0');
    return out;
}

// Exactly `count` digits right of the point. Positions outside the stored digits read as '0' on
// both sides: 0.05 is "5" with scale -1, so for two decimals index -1 gives '0' and index 0 gives
// '5'.
std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int k = 0; k < count; ++k) {
        const int index = d.scale + k;
        out += (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[index] : '0';
    }
    return out;
}

// Cuts groups from the right, moving through the culture's sizes and repeating the last one. With
// sizes 3 and 2, "1234567" yields "567", "34", "12", joined in reverse as 12, 34, 567.
std::string Group(const std::string& integer, const Culture& culture) {
    const auto& sizes = culture.groupSizes;
    if (sizes.empty() || sizes[0] <= 0) return integer;
    std::vector<std::string> parts;
    size_t end = integer.size();
    size_t sizeIndex = 0;
    while (end > 0) {
        const int size = sizes[sizeIndex];
        // A later size of zero or less ends the grouping: whatever is left on the left stays in
        // one piece.
        if (size <= 0) {
            parts.push_back(integer.substr(0, end));
            break;
        }
        const size_t start = end > static_cast<size_t>(size) ? end - size : 0;
        parts.push_back(integer.substr(start, end - start));
        end = start;
        if (sizeIndex + 1 < sizes.size()) ++sizeIndex;
    }
    std::string out;
    for (size_t i = parts.size(); i-- > 0;) {
        out += parts[i];
        if (i > 0) out += culture.groupSeparator;
    }
    return out;
}

// The digits of `d` rounded to `decimals`, without a sign; `d` is left rounded so its sign can be read.
std::string FixedText(Decimal& d, int decimals, bool grouped, const Culture& culture) {
    // The digits to keep are those before the point plus the decimals: 1234.567 has scale 4, so
    // two decimals keep six digits and give 1234.57. The integer part is read only afterwards,
    // since a carry can raise the scale.
    RoundAt(d, d.scale + decimals);
    std::string integer = IntegerDigits(d);
    std::string out = grouped ? Group(integer, culture) : integer;
    if (decimals > 0) out += culture.decimalSeparator + FractionDigits(d, decimals);
    return out;
}

// `number` comes in without a sign; the pattern places the sign or the parentheses. A pattern
// number outside its table falls back to "-$n" for negative and "$n" for other amounts, so the
// index stays in bounds.
std::string ApplyCurrencyPattern(const std::string& number, bool negative, const Culture& culture) {
    static constexpr const char* kPositive[] = {"$n", "n$", "$ n", "n $"};
    static constexpr const char* kNegative[] = {"($n)", "-$n",  "$-n",   "$n-",   "(n$)", "-n$",
                                                "n-$",  "n$-",  "-n $",  "-$ n",  "n $-", "$ n-",
                                                "$ -n", "n- $", "($ n)", "(n $)", "$- n"};
    const int pos = culture.currencyPositivePattern;
    const int neg = culture.currencyNegativePattern;
    const char* pattern =
        negative ? kNegative[(neg >= 0 && neg <= 16) ? neg : 1] : kPositive[(pos >= 0 && pos <= 3) ? pos : 0];
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case '$':
                out += culture.currencySymbol;
                break;
            case 'n':
                out += number;
                break;
            case '-':
                out += culture.negativeSign;
                break;
            default:
                out += *p;
        }
    }
    return out;
}

// `d` already holds at most `precision` digits.
std::string GeneralText(const Decimal& d, int precision, bool allowScientific, const Culture& culture) {
    const std::string sign = d.negative ? culture.negativeSign : "";
    if (d.digits.empty()) return "0";
    // The exponent with one digit before the point, one less than the scale. At precision 15, 1e15
    // has exponent 15 and turns scientific; 0.0001 has exponent -4 and stays fixed, while 0.00001
    // becomes "1E-05".
    const int exponent = d.scale - 1;
    const bool scientific = allowScientific && (exponent >= precision || exponent < -4);
    if (!scientific) {
        // Just enough decimals to show the stored digits: 123.4 has four digits and scale 3, so
        // one; 0.05 has one digit and scale -1, so two; 1500 needs none.
        const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.scale);
        std::string out = sign + IntegerDigits(d);
        if (decimals > 0) out += culture.decimalSeparator + FractionDigits(d, decimals);
        return out;
    }
    std::string out = sign + d.digits.substr(0, 1);
    if (d.digits.size() > 1) out += culture.decimalSeparator + d.digits.substr(1);
    const int magnitude = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    // The exponent is written with at least two digits.
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// A null `error` means that the caller does not want the text.
bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Widens to at least |alignment| characters and never cuts. Positive puts the blanks in front,
// negative behind, and zero changes nothing.
void PadToWidth(std::string& text, int alignment) {
    size_t codePoints = 0;
    for (char c : text) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so the width counts code points: a
        // three-byte currency sign followed by "5" counts as 2, not 4.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
    }
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (codePoints >= width) return;
    if (alignment > 0) {
        text.insert(0, width - codePoints, ' ');
    } else {
        text.append(width - codePoints, ' ');
    }
}

}  // namespace

// Parses the format, brings the value to a Decimal and lets the letter choose the text builder.
// Text arguments return before the format is looked at, so even a malformed one passes for them.
std::optional<std::string> NumberFormat::FormatValue(const FormatArg& value, std::string_view format,
                                                     const Culture& culture, std::string* error) {
    if (value.kind == FormatArg::Kind::Text) return value.text;
    char letter = 'G';
    int precision = -1;
    if (!format.empty()) {
        letter = format[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        std::string_view digits = format.substr(1);
        if (!digits.empty()) {
            int p = 0;
            auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), p);
            // The whole rest must be a number, so "N2x" and "N100" are refused. A precision of -1
            // from here on means that none was given.
            if (ec != std::errc() || end != digits.data() + digits.size() || p < 0 || p > 99) {
                SetError(error, "format \"" + std::string(format) +
                                    "\" is not a standard format (letter and a "
                                    "precision of 0 to 99)");
                return std::nullopt;
            }
            precision = p;
        }
    }
    const bool isInteger = value.kind == FormatArg::Kind::Integer || value.kind == FormatArg::Kind::Unsigned;
    Decimal d;
    if (value.kind == FormatArg::Kind::Integer) {
        // Negated as unsigned, because the most negative integer has a magnitude that its signed
        // type cannot hold.
        const uint64_t magnitude = value.integer < 0 ? uint64_t(0) - static_cast<uint64_t>(value.integer)
                                                     : static_cast<uint64_t>(value.integer);
        d = FromUnsigned(magnitude, value.integer < 0);
    } else if (value.kind == FormatArg::Kind::Unsigned) {
        d = FromUnsigned(value.unsignedInteger, false);
    } else {
        // These must leave before FromReal, which expects digits and an exponent, whereas the C
        // library prints NaN and infinity as words.
        if (std::isnan(value.real)) return culture.nanSymbol;
        if (std::isinf(value.real))
            return value.real > 0 ? culture.positiveInfinity : culture.negativeInfinity;
        // The digit limit hides the binary remainder: the float 0.1 widened to a double shows
        // 0.100000001490116 at 15 digits but 0.1 at 7.
        d = FromReal(value.real, value.kind == FormatArg::Kind::Float ? 7 : 15);
    }

    switch (letter) {
        case 'N':
        case 'F': {
            const int decimals = precision >= 0 ? precision : culture.numberDecimals;
            // Built in its own statement because FixedText rounds `d`, and the sign may only be
            // read after that: -0.004 with two decimals is "0.00".
            std::string body = FixedText(d, decimals, letter == 'N', culture);
            return (d.negative ? culture.negativeSign : "") + body;
        }
        case 'C': {
            const int decimals = precision >= 0 ? precision : culture.currencyDecimals;
            std::string body = FixedText(d, decimals, true, culture);
            return ApplyCurrencyPattern(body, d.negative, culture);
        }
        case 'D': {
            if (!isInteger) {
                SetError(error, "format \"" + std::string(format) + "\" applies to integers only");
                return std::nullopt;
            }
            std::string digits = IntegerDigits(d);
            // The zeros go in before the sign is added, so the precision counts digits alone: -42
            // with "D5" is "-00042".
            if (precision > static_cast<int>(digits.size())) digits.insert(0, precision - digits.size(), '0');
            return (d.negative ? culture.negativeSign : "") + digits;
        }
        case 'G': {
            if (isInteger) {
                // Without a precision, or with one that covers all digits, an integer is written
                // in full and never in scientific form. Otherwise it is rounded: 12345 with "G3"
                // is "1.23E+04".
                if (precision <= 0 || static_cast<int>(IntegerDigits(d).size()) <= precision) {
                    return GeneralText(d, 0, false, culture);
                }
                RoundAt(d, precision);
                return GeneralText(d, precision, true, culture);
            }
            const bool single = value.kind == FormatArg::Kind::Float;
            const int natural = single ? 7 : 15;
            // A precision of 0 counts as none, so "G0" equals "G".
            const int significant = precision > 0 ? precision : natural;
            // `d` was already cut to the natural digits, so a larger request has to start again
            // from the value: the double 0.1 with "G17" is 0.10000000000000001. At most 9 or 17
            // digits are fetched, yet `significant` keeps the requested number as the limit for
            // scientific notation.
            if (significant > natural) d = FromReal(value.real, std::min(significant, single ? 9 : 17));
            RoundAt(d, significant);
            return GeneralText(d, significant, true, culture);
        }
        default:
            SetError(error, "format \"" + std::string(format) + "\" is not supported (use N, F, D, C or G)");
            return std::nullopt;
    }
}

// Scans left to right, copying literals and replacing items. The first fault ends the scan with
// nullopt, and the text built so far is dropped. Arguments that no item names are not a fault.
std::optional<std::string> NumberFormat::TryFormat(std::string_view pattern, std::span<const FormatArg> args,
                                                   const Culture& culture, std::string* error) {
    std::string out;
    size_t i = 0;
    const size_t n = pattern.size();
    while (i < n) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            SetError(error, "a lone '}' at offset " + std::to_string(i) + " (write \"}}\" for a brace)");
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces are consumed in pairs from the left, so "{{{0}}}" with 5 reads as a
        // brace, the item and a brace: "{5}".
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // The first '}' ends the item, so a format cannot contain a brace.
        const size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            SetError(error, "the item opened at offset " + std::to_string(i) + " is never closed");
            return std::nullopt;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is split off before the comma is searched, so a comma inside it is not taken
        // for an alignment. "{1,8:N2}" yields format "N2", alignment 8 and index 1.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            // from_chars accepts neither blanks nor a plus sign, so the blanks are trimmed first;
            // "{0, -6}" works and "{0,+6}" is refused.
            std::string_view a = TextEncoding::Trim(item.substr(comma + 1));
            auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), alignment);
            if (a.empty() || ec != std::errc() || end != a.data() + a.size()) {
                SetError(error,
                         "bad alignment in item \"" + std::string(pattern.substr(i, close - i + 1)) + "\"");
                return std::nullopt;
            }
            item = item.substr(0, comma);
        }
        item = TextEncoding::Trim(item);
        // Unsigned, so that a minus sign already fails to parse and only the upper bound is left
        // to check.
        size_t index = 0;
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size()) {
            SetError(error, "bad index in item \"" + std::string(pattern.substr(i, close - i + 1)) + "\"");
            return std::nullopt;
        }
        if (index >= args.size()) {
            SetError(error, "item \"" + std::string(pattern.substr(i, close - i + 1)) +
                                "\" refers to argument " + std::to_string(index) + " but only " +
                                std::to_string(args.size()) + " were given");
            return std::nullopt;
        }
        // FormatValue has filled `error` itself when it answers nullopt.
        std::optional<std::string> text = FormatValue(args[index], format, culture, error);
        if (!text) return std::nullopt;
        PadToWidth(*text, alignment);
        out += *text;
        i = close + 1;
    }
    return out;
}

std::string NumberFormat::Format(std::string_view pattern, const FormatArg& value, const Culture& culture) {
    return Format(culture, pattern, {value});
}

// Always answers something to show: a refused pattern comes back as it was, with its items
// unfilled.
std::string NumberFormat::Format(const Culture& culture, std::string_view pattern,
                                 std::initializer_list<FormatArg> args) {
    std::string error;
    if (auto text =
            TryFormat(pattern, std::span<const FormatArg>(args.begin(), args.size()), culture, &error)) {
        return *std::move(text);
    }
    Log::Error("NumberFormat: pattern \"" + std::string(pattern) + "\" refused: " + error);
    return std::string(pattern);
}

// Rewrites the text into the plain form that from_chars reads in any locale, then converts that.
// `value` is assigned only on the paths that return true.
bool NumberFormat::TryParse(std::string_view text, const Culture& culture, double& value) {
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.empty()) return false;

    // An empty culture sign must not count as found, since an empty prefix matches any text and
    // would make each number negative.
    auto startsWith = [&](std::string_view s) { return !s.empty() && text.substr(0, s.size()) == s; };
    bool negative = false;
    if (startsWith(culture.negativeSign)) {
        negative = true;
        text.remove_prefix(culture.negativeSign.size());
    } else if (startsWith(culture.positiveSign)) {
        text.remove_prefix(culture.positiveSign.size());
    }
    // The symbols are compared after the sign was removed, so negative infinity is recognised as
    // the negative sign plus the positive symbol; a sign before NaN has no effect.
    if (TextEncoding::EqualsIgnoreCase(text, culture.nanSymbol)) {
        value = std::nan("");
        return true;
    }
    std::string_view infinity = culture.positiveInfinity;
    if (TextEncoding::EqualsIgnoreCase(text, infinity) || TextEncoding::EqualsIgnoreCase(text, "Infinity")) {
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }

    const std::string& group = culture.groupSeparator;
    // The two no-break spaces, normal and narrow. People type an ordinary space instead, so it is
    // accepted for either.
    const bool spaceGroups = group == "\xC2\xA0" || group == "\xE2\x80\xAF";
    std::string plain = negative ? "-" : "";
    bool anyDigit = false;
    bool inFraction = false;
    size_t i = 0;
    // Copies digits, turns the decimal separator into '.' and drops group separators. Group
    // positions are not checked: with "," as separator, "1,2,3" reads as 123. A group separator
    // needs a digit before it, and neither kind of separator is accepted once the fraction has
    // begun.
    while (i < text.size()) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            anyDigit = true;
            ++i;
        } else if (!inFraction &&
                   text.substr(i, culture.decimalSeparator.size()) == culture.decimalSeparator) {
            plain += '.';
            inFraction = true;
            i += culture.decimalSeparator.size();
        } else if (!inFraction && anyDigit && !group.empty() && text.substr(i, group.size()) == group) {
            i += group.size();
        } else if (!inFraction && anyDigit && spaceGroups && c == ' ') {
            ++i;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    // The exponent's sign is a plain '+' or '-', whatever the culture uses. An 'e' without digits
    // after it refuses the text.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const size_t digitsStart = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') exponent += text[j++];
        if (j == digitsStart) return false;
        plain += exponent;
        i = j;
    }
    // Anything left over, such as the second point in "1.2.3" or a trailing unit, refuses the
    // text.
    if (i != text.size()) return false;
    double parsed = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), parsed);
    // A number like "1e400" is reported as out of range here, which is why the result goes through
    // `parsed` first.
    if (ec != std::errc() || end != plain.data() + plain.size()) return false;
    value = parsed;
    return true;
}

}  // namespace engine
