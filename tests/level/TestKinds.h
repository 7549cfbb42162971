#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// Rows of the kinds table that the level tests share, numbered as the game's
// own table numbers them, and the one header every test table starts with.
namespace test_kinds {

inline constexpr std::string_view kColours =
    "A,1,1,0,1,0,0,\n"
    "B,2,2,0,1,0,0,\n"
    "C,3,3,0,1,0,0,\n"
    "D,4,4,0,1,0,0,\n"
    "E,5,5,0,1,0,0,\n";

// The colours' first family, which a play may turn into.
inline constexpr std::string_view kFamilies =
    "A1,1,6,1,1,0,0,\n"
    "B1,2,7,1,1,0,0,\n"
    "C1,3,8,1,1,0,0,\n"
    "D1,4,9,1,1,0,0,\n"
    "E1,5,10,1,1,0,0,\n";

// A small elf in every colour.
inline constexpr std::string_view kElves =
    "AJ,1,21,100,1,1,1,\n"
    "BJ,2,22,100,1,1,1,\n"
    "CJ,3,23,100,1,1,1,\n"
    "DJ,4,24,100,1,1,1,\n"
    "EJ,5,25,100,1,1,1,\n";

// A kinds table of the given rows, for a test that names exactly the kinds it needs.
inline std::string Table(std::initializer_list<std::string_view> rows) {
    std::string text = "kinds for the tests\nkey,type,img,attributes,shape,down,belf,end\n";
    for (std::string_view r : rows) text += r;
    return text;
}

}  // namespace test_kinds
