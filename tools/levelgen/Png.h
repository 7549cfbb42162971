#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace levelgen {

// A palette PNG (8-bit indices, one byte per pixel, rows top first), compressed
// with runs only: enough for flat charts, and no library needed.
std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels,
                                    const std::vector<std::array<std::uint8_t, 3>>& palette);

}  // namespace levelgen
