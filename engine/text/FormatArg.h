#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// One argument of a composite format ("{0:N0}"). Keeps the kind of the value because it decides the
// format: integers are exact, a double is written from its 15 most significant digits and a float from
// its 7 (the precision .NET's classic formatting uses), text is written as it is.
class FormatArg {
public:
    enum class Kind { Integer, Unsigned, Double, Float, Text };

    template <std::signed_integral T>
    FormatArg(T value) : kind(Kind::Integer), integer(value) {}
    template <std::unsigned_integral T>
    FormatArg(T value) : kind(Kind::Unsigned), unsignedInteger(value) {}
    FormatArg(bool value) : kind(Kind::Text), text(value ? "True" : "False") {}
    FormatArg(double value) : kind(Kind::Double), real(value) {}
    FormatArg(float value) : kind(Kind::Float), real(value) {}
    FormatArg(std::string_view value) : kind(Kind::Text), text(value) {}
    FormatArg(const char* value) : kind(Kind::Text), text(value ? value : "") {}
    FormatArg(const std::string& value) : kind(Kind::Text), text(value) {}

    Kind kind;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
    std::string text;
};

}  // namespace engine
