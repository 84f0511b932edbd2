#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game {

// A text attached to one member of an enumeration, read by EnumExtension::GetString.
struct Extend {
    std::string_view StringValue;
};

// One declared member of an enumeration, with its optional Extend text.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::optional<Extend> extend;
};

// An enumeration takes part by declaring, beside it (found by argument-dependent lookup), a function that
// lists its members in declaration order:
//   constexpr auto EnumMembers(Bow) { return std::array{EnumMember<Bow>{Bow::Long, "Long", Extend{"长弓"}}};
//   }
template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires(E e) {
    EnumMembers(e);
};

class EnumExtension {
public:
    // The member's Extend text; for a member without one, its name followed by "没有附加Extend信息"; for a
    // value that is no declared member, the value as a decimal number.
    template <DescribedEnum E>
    static std::string GetString(E value) {
        const auto members = EnumMembers(value);
        const EnumMember<E>* named = nullptr;
        for (const auto& m : members) {
            if (m.value == value) {
                named = &m;
                break;
            }
        }
        if (!named) return std::to_string(static_cast<std::underlying_type_t<E>>(value));
        // The value's text form is the first name it carries; the member found by that name decides.
        for (const auto& m : members) {
            if (m.name != named->name) continue;
            if (m.extend) return std::string(m.extend->StringValue);
            return std::string(m.name) + "没有附加Extend信息";
        }
        return std::string(named->name);
    }
};

}  // namespace game
