#pragma once

#include <concepts>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

class ListExtension {
public:
    // The elements in order, written as text (integers in decimal, texts and characters as they are),
    // joined by ","; an empty list gives the empty text.
    template <std::ranges::input_range R>
    static std::string ToLongString(const R& list) {
        std::string out;
        bool first = true;
        for (const auto& element : list) {
            if (!first) out.push_back(',');
            first = false;
            Append(out, element);
        }
        return out;
    }

private:
    static void Append(std::string& out, char c) { out.push_back(c); }
    static void Append(std::string& out, std::string_view text) { out.append(text); }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) static void Append(std::string& out, T value) {
        out.append(std::to_string(value));
    }
};

}  // namespace game
