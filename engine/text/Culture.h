#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How one culture writes numbers: separators, grouping and currency. The values follow what .NET (on ICU)
// reports for the same culture name; the table lives in Culture.cpp. Patterns use .NET's numbering so the
// values can be checked against it:
//   currencyPositivePattern  0 "$n", 1 "n$", 2 "$ n", 3 "n $"
//   currencyNegativePattern  0 "($n)", 1 "-$n", 2 "$-n", 3 "$n-", 4 "(n$)", 5 "-n$", 6 "n-$", 7 "n$-",
//                            8 "-n $", 9 "-$ n", 10 "n $-", 11 "$ n-", 12 "$ -n", 13 "n- $", 14 "($ n)",
//                            15 "(n $)", 16 "$- n"
// Lookups answer references into a table that lives for the whole run. Main thread only for the
// default and current cultures; the records themselves are immutable.
class Culture {
public:
    std::string name;          // "en-US", "zh"; empty for the invariant culture
    std::string currencyCode;  // ISO 4217 code of the culture's region; empty for neutral cultures
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};  // from the decimal point leftwards; the last size repeats, 0 stops
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string currencySymbol = "\xC2\xA4";  // the generic currency sign
    int currencyPositivePattern = 0;
    int currencyNegativePattern = 0;
    int currencyDecimals = 2;
    int numberDecimals = 2;  // "N" and "F" without a precision
    std::string nanSymbol = "NaN";
    std::string positiveInfinity = "Infinity";
    std::string negativeInfinity = "-Infinity";

    static const Culture& Invariant();
    // By name, letters compared without regard to case ("en-us" finds "en-US"); null when unknown.
    static const Culture* Find(std::string_view name);
    // The culture whose prices are written in that ISO 4217 currency, code compared without regard to
    // case; null for a code the table does not hold.
    static const Culture* ForCurrency(std::string_view isoCode);
    static std::vector<std::string> Names();

    // The process-wide fixed culture: what numbers exchanged with the server and read from tables use.
    // Invariant until set; a name the table lacks is refused with a log line and changes nothing.
    static bool SetDefault(std::string_view name);
    static const Culture& Default();
    // The device's culture for numbers shown on screen; "en-US" until set.
    static bool SetCurrent(std::string_view name);
    static const Culture& Current();
    static void ResetForTests();  // default back to invariant, current back to "en-US"
};

}  // namespace engine
