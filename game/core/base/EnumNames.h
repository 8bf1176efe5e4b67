#pragma once
// Names of the shared enumerations, as written in code: several systems count members at run time and build asset
// names from them. Each enumeration specialises EnumNames beside its declaration; values run from 0 in order.
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace Korvane::Tessalon {

template <class E>
struct EnumNames;  // static constexpr std::array<std::string_view, N> names;

template <class E>
constexpr int EnumCount() {
    return int(EnumNames<E>::names.size());
}

// The member's name ("Mouche_001"), or empty for a value outside the enumeration.
template <class E>
constexpr std::string_view EnumName(E value) {
    auto i = static_cast<long long>(value);
    return i >= 0 && i < EnumCount<E>() ? EnumNames<E>::names[size_t(i)] : std::string_view{};
}

// The name in lower case ("mouche_001"), as asset names are written.
template <class E>
std::string EnumNameLower(E value) {
    std::string s(EnumName(value));
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Every member, in declaration order.
template <class E>
constexpr std::array<E, EnumNames<E>::names.size()> EnumValues() {
    std::array<E, EnumNames<E>::names.size()> out{};
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(i);
    return out;
}

// The member of that exact name (case-sensitive).
template <class E>
constexpr std::optional<E> EnumParse(std::string_view name) {
    for (size_t i = 0; i < EnumNames<E>::names.size(); ++i)
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace Korvane::Tessalon
