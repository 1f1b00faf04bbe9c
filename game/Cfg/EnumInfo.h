#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Cfg {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

// Specialised next to every configuration enum: its members in declaration order. Member names
// double as asset names and localisation key endings, and the table tool reads them from here.
template <class E>
struct EnumInfo;

// The member names in declaration order, for readers that take a list of names.
template <class E>
inline constexpr auto EnumNames = [] {
    std::array<std::string_view, EnumInfo<E>::Members.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = EnumInfo<E>::Members[i].name;
    return names;
}();

// The member's name, or an empty view for a value that names no member.
template <class E>
constexpr std::string_view EnumName(E value) {
    for (const auto& m : EnumInfo<E>::Members)
        if (m.value == value) return m.name;
    return {};
}

template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& m : EnumInfo<E>::Members)
        if (m.name == name) return m.value;
    return std::nullopt;
}

template <class E>
constexpr bool IsEnumMember(E value) {
    return !EnumName(value).empty();
}

// The member's name, or the value as a decimal number when it names no member (texts for players).
template <class E>
std::string EnumNameOrNumber(E value) {
    if (std::string_view name = EnumName(value); !name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace Cfg
