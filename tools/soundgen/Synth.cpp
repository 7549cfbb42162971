/*
 * Builds a sound by adding voices into one mono buffer of doubles whose length is fixed at
 * construction. Voices overlap freely, and whatever runs past the end is dropped by Add. Gains are
 * only relative, because Finish scales the loudest sample to the wanted peak. Call Room after the
 * voices it should colour, as it works on what the buffer already holds, and Finish last.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Rises linearly to 1, then halves every halfLife: with the defaults, 0.5 at t = 0.084 s. The
// release multiplies that fall by a ramp to zero. An attack or release of 0 skips its branch, so
// neither divides by zero.
double Envelope(const Env& e, double t, double length) {
    if (t < 0 || t >= length) return 0;
    double v = t < e.attack ? t / e.attack : std::exp2(-(t - e.attack) / e.halfLife);
    const double left = length - t;
    if (left < e.release) v *= left / e.release;
    return v;
}

double Shape(Wave w, double phase) {
    switch (w) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle: return 2 / std::numbers::pi * std::asin(std::sin(phase));
        case Wave::SoftSaw:  // the first four partials of a saw: bright but never buzzy
            // The four partials peak together at about 1.53, so 0.6 keeps the wave within 1.
            return 0.6 * (std::sin(phase) + std::sin(2 * phase) / 2 + std::sin(3 * phase) / 3 + std::sin(4 * phase) / 4);
    }
    return 0;
}

// Truncates to whole samples (0.012 s gives 529) and turns negative times into 0.
std::size_t Index(double seconds) { return static_cast<std::size_t>(std::max(0.0, seconds) * kRate); }

}  // namespace

double Note(int midi) { return 440.0 * std::exp2((midi - 69) / 12.0); }

Sound::Sound(double seconds) : s_(Index(seconds)) {}

double Sound::Seconds() const { return static_cast<double>(s_.size()) / kRate; }

// The glide is even in pitch: 400 to 100 Hz passes 200 Hz halfway. It takes the ratio f1 / f0, so
// both must be positive, even for a steady tone.
Sound& Sound::Tone(double at, double seconds, double f0, double f1, double gain, Env env, Wave wave, double vibratoHz, double vibratoDepth) {
    const std::size_t start = Index(at), n = Index(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = f0 * std::pow(f1 / f0, t / seconds);
        if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(kTau * vibratoHz * t);
        // Summing the phase step by step keeps the wave continuous while the frequency moves.
        phase += kTau * f / kRate;
        Add(start + i, gain * Envelope(env, t, seconds) * Shape(wave, phase));
    }
    return *this;
}

Sound& Sound::Bell(double at, double seconds, double hz, double gain, double ratio, double index, Env env) {
    const std::size_t start = Index(at), n = Index(seconds);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double e = Envelope(env, t, seconds);
        // Squaring the envelope dulls the tone faster than it fades: at e = 0.5 the modulation is
        // down to a quarter.
        const double mod = index * e * e * std::sin(kTau * hz * ratio * t);
        Add(start + i, gain * e * std::sin(kTau * hz * t + mod));
    }
    return *this;
}

Sound& Sound::Mallet(double at, double seconds, double hz, double gain, Env env) {
    Tone(at, seconds, hz, hz, gain, env);
    Tone(at, std::min(seconds, 0.08), hz * 4, hz * 4, gain * 0.25, {0.001, 0.015, 0.01});
    return Tone(at, std::min(seconds, 0.2), hz * 10, hz * 10, gain * 0.06, {0.001, 0.006, 0.005});
}

Sound& Sound::Noise(double at, double seconds, double c0, double c1, double gain, Env env, double highPassHz) {
    const std::size_t start = Index(at), n = Index(seconds);
    double low1 = 0, low2 = 0, high = 0, lastIn = 0;
    const double hpA = highPassHz > 0 ? 1 / (1 + kTau * highPassHz / kRate) : 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The generator's state lives in the Sound, so successive noise voices differ, yet the
        // same calls give the same samples on each run.
        noise_ = noise_ * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise_ >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        const double cutoff = c0 * std::pow(c1 / c0, t / seconds);
        // Recomputed for each sample because the cutoff moves; 1000 Hz gives about 0.133.
        const double a = 1 - std::exp(-kTau * cutoff / kRate);
        low1 += a * (white - low1);  // two poles: a gentle slope, no hiss above the cutoff
        low2 += a * (low1 - low2);
        double v = low2;
        if (highPassHz > 0) {
            high = hpA * (high + v - lastIn);
            lastIn = v;
            v = high;
        }
        Add(start + i, gain * 2.5 * Envelope(env, t, seconds) * v);
    }
    return *this;
}

// Clicks land in no particular order, which is fine because voices are summed. The same seed
// repeats the same pattern, and later clicks are quieter, falling from full gain towards 0.4 of
// it.
Sound& Sound::Crackle(double at, double seconds, double perSecond, double gain, unsigned seed) {
    unsigned r = seed;
    const int count = static_cast<int>(seconds * perSecond);
    for (int k = 0; k < count; ++k) {
        r = r * 1103515245u + 12345u;
        const double when = at + seconds * static_cast<double>(r >> 8 & 0xffff) / 65536.0;
        r = r * 1103515245u + 12345u;
        const double pitch = 1500 + static_cast<double>(r >> 8 & 0xfff);
        const double fade = 1 - (when - at) / seconds;
        Tone(when, 0.012, pitch, pitch * 0.6, gain * (0.4 + 0.6 * fade), {0.0005, 0.002, 0.004});
    }
    return *this;
}

Sound& Sound::Arpeggio(double at, double step, double rootHz, const std::vector<int>& semitones, double gain, bool bells, double noteSeconds) {
    double t = at;
    for (int st : semitones) {
        const double hz = rootHz * std::exp2(st / 12.0);
        if (bells)
            Bell(t, noteSeconds, hz, gain, 3.5, 1.8);
        else
            Mallet(t, noteSeconds, hz, gain);
        t += step;
    }
    return *this;
}

Sound& Sound::Room(double wet, double size) {
    // Schroeder's room: four parallel combs, then two all-passes; lengths in samples.
    const int combs[4] = {1116, 1188, 1277, 1356};
    const int passes[2] = {556, 441};
    std::vector<double> out(s_.size(), 0.0);
    for (int len : combs) {
        // 1116 becomes 669 samples, about 15 ms, at size 1. The size must leave at least one
        // sample here, as i % d divides by it.
        const auto d = static_cast<std::size_t>(len * size * 0.6);
        std::vector<double> line(d, 0.0);
        double damp = 0;
        for (std::size_t i = 0; i < s_.size(); ++i) {
            const double y = line[i % d];
            // Smoothing the feedback makes high frequencies die sooner, and the 0.72 below makes
            // each echo weaker than the last.
            damp = y * 0.6 + damp * 0.4;
            line[i % d] = s_[i] + damp * 0.72;
            out[i] += y * 0.25;
        }
    }
    for (int len : passes) {
        const auto d = static_cast<std::size_t>(len * size * 0.6);
        std::vector<double> line(d, 0.0);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double buffered = line[i % d];
            const double y = -out[i] * 0.5 + buffered;
            line[i % d] = out[i] + buffered * 0.5;
            // Written last, since both the output and the delay line need the incoming out[i].
            out[i] = y;
        }
    }
    for (std::size_t i = 0; i < s_.size(); ++i) s_[i] += wet * out[i];
    return *this;
}

std::vector<std::int16_t> Sound::Finish(double peak) const {
    double top = 0;
    for (double v : s_) top = std::max(top, std::abs(v));
    // Silence stays silent instead of dividing by zero.
    const double scale = top > 0 ? peak / top : 0;
    std::vector<std::int16_t> pcm(s_.size());
    // The fade-out lasts 441 samples (10 ms), or a quarter of the sound if that is shorter.
    const std::size_t fadeIn = 32, fadeOut = std::min<std::size_t>(s_.size() / 4, kRate / 100);
    for (std::size_t i = 0; i < s_.size(); ++i) {
        double g = scale;
        if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
        if (const std::size_t left = s_.size() - i; left < fadeOut) g *= static_cast<double>(left) / static_cast<double>(fadeOut);
        // The clamp keeps a peak above 1 from overflowing 16 bits.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s_[i] * g, -1.0, 1.0) * 32767));
    }
    return pcm;
}

}  // namespace synth
