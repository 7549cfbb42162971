#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace levelgen {

// A small seeded stream of our own: the files must not change with the
// standard library's distributions.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Integer in [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive) {
        if (hiExclusive <= lo) return lo;
        const auto span = static_cast<std::uint64_t>(hiExclusive - lo);
        return lo + static_cast<int>(((Next() >> 32) * span) >> 32);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double p) { return Unit() < p; }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (int k = static_cast<int>(v.size()) - 1; k > 0; --k) std::swap(v[k], v[Range(0, k + 1)]);
    }

private:
    std::uint64_t state_;
};

// The seed of one stream: the run's seed, a level number and a purpose.
inline std::uint64_t StreamSeed(std::uint64_t seed, int level, std::string_view purpose) {
    std::uint64_t h = seed ^ 0xCBF29CE484222325ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 0x100000001B3ull;
        h ^= h >> 29;
    };
    mix(static_cast<std::uint64_t>(level));
    for (char c : purpose) mix(static_cast<unsigned char>(c));
    return Rng(h).Next();
}

}  // namespace levelgen
