/*
 * Colours are converted from sRGB to linear light, where SeenAs applies a 3x3 matrix or reduces
 * them to luminance before encoding them again. DeltaE takes two colours to L*a*b* and returns the
 * straight-line distance, ignoring alpha. The functions keep no state, so passing two colours
 * through SeenAs first gives their difference under that vision.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float ToLinear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }
// The clamp matters because the matrices have negative entries and can push a channel outside 0 to
// 1.
float ToSrgb(float v) {
    v = std::clamp(v, 0.f, 1.f);
    return v <= 0.0031308f ? v * 12.92f : 1.055f * std::pow(v, 1 / 2.4f) - 0.055f;
}

// Row-major, one row per output channel. Each row sums to about 1, so greys stay grey.
constexpr float kDeuteranopia[9] = {0.367322f, 0.860646f,  -0.227968f, 0.280085f, 0.672501f,
                                    0.047413f, -0.011820f, 0.042940f,  0.968881f};
constexpr float kProtanopia[9] = {0.152286f, 1.052583f,  -0.204868f, 0.114503f, 0.786281f,
                                  0.099216f, -0.003882f, -0.048116f, 1.051998f};
constexpr float kTritanopia[9] = {1.255528f, -0.076749f, -0.178779f, -0.078411f, 0.930809f,
                                  0.147602f, 0.004733f,  0.691367f,  0.303900f};

// The straight branch replaces the cube root near zero, where its slope is unbounded; both give
// about 0.2069 at the threshold.
float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.f / 116.f; }

void ToLab(eng::Color c, float lab[3]) {
    float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // Dividing by the white point makes x, y and z about 1 for white, giving L = 100 and a, b near
    // 0.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    float fx = LabF(x), fy = LabF(y), fz = LabF(z);
    lab[0] = 116 * fy - 16;
    lab[1] = 500 * (fx - fy);
    lab[2] = 200 * (fy - fz);
}

}  // namespace

float Luminance(eng::Color c) {
    return 0.2126f * ToLinear(c.r) + 0.7152f * ToLinear(c.g) + 0.0722f * ToLinear(c.b);
}

eng::Color SeenAs(eng::Color c, Vision v) {
    const float* m = nullptr;
    switch (v) {
        case Vision::Normal:
            return c;
        case Vision::Greyscale: {
            float y = ToSrgb(Luminance(c));
            return {y, y, y, c.a};
        }
        case Vision::Deuteranopia:
            m = kDeuteranopia;
            break;
        case Vision::Protanopia:
            m = kProtanopia;
            break;
        case Vision::Tritanopia:
            m = kTritanopia;
            break;
    }
    float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    return {ToSrgb(m[0] * r + m[1] * g + m[2] * b), ToSrgb(m[3] * r + m[4] * g + m[5] * b),
            ToSrgb(m[6] * r + m[7] * g + m[8] * b), c.a};
}

float DeltaE(eng::Color a, eng::Color b) {
    float la[3], lb[3];
    ToLab(a, la);
    ToLab(b, lb);
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

}  // namespace art
