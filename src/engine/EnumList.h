#pragma once
#include <array>
#include <string_view>

// An enum kept as one X-macro list of (member, value) pairs, with values from 0
// and no gap: the enum's members and the table of their names are both made
// from it, so they cannot drift apart.
//
//   #define COLOURS(X) X(Red, 0) X(Green, 1)
//   enum class Colour { COLOURS(BG_ENUM_MEMBER) };
//   BG_ENUM_NAMES(COLOURS, kColourCount, kColourNames);

#define BG_ENUM_MEMBER(name, value) name = value,

#define BG_ENUM_NAMES(LIST, count, names)                                                  \
    inline constexpr int count = 0 LIST(BG_ENUM_ONE_);                                     \
    inline constexpr std::array<std::string_view, count> names = [] {                      \
        std::array<std::string_view, count> table{};                                       \
        LIST(BG_ENUM_NAME_)                                                                \
        return table;                                                                      \
    }();                                                                                   \
    static_assert(::eng::EveryValueNamed(names), #LIST ": the values must run from 0 without a gap")

#define BG_ENUM_ONE_(name, value) +1
#define BG_ENUM_NAME_(name, value) table[value] = #name;

namespace eng {

template <std::size_t N>
constexpr bool EveryValueNamed(const std::array<std::string_view, N>& names) {
    for (std::string_view n : names)
        if (n.empty()) return false;
    return true;
}

}  // namespace eng
