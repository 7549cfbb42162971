#pragma once
#include <cstdint>
#include <vector>

// A small synthesiser for the game's effects: every sound is a sum of a few
// voices (tuned oscillators with pitch sweeps, filtered noise) under envelopes,
// then a short room and a level that leaves headroom for several at once.
namespace synth {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, SoftSaw };

// Attack, then an exponential fall with the given half-life, then a release to
// silence over the last `release` seconds of the voice.
struct Env {
    double attack = 0.004;
    double halfLife = 0.08;
    double release = 0.02;
};

class Sound {
public:
    explicit Sound(double seconds);

    // A tone from f0 to f1 Hz (an exponential glide), with optional vibrato.
    Sound& Tone(double at, double seconds, double f0, double f1, double gain, Env env = {}, Wave wave = Wave::Sine,
                double vibratoHz = 0, double vibratoDepth = 0);
    // A bell: a frequency-modulated sine whose brightness dies away faster than its body.
    Sound& Bell(double at, double seconds, double hz, double gain, double ratio = 3.5, double index = 2.5, Env env = {0.002, 0.25, 0.05});
    // A mallet: a sine with a short bright partial, like a marimba bar.
    Sound& Mallet(double at, double seconds, double hz, double gain, Env env = {0.002, 0.12, 0.04});
    // Noise through a low-pass filter whose cutoff glides from c0 to c1 Hz.
    Sound& Noise(double at, double seconds, double c0, double c1, double gain, Env env = {}, double highPassHz = 0);
    // Soft clicks at random moments, as of crackling fire or fizzing.
    Sound& Crackle(double at, double seconds, double perSecond, double gain, unsigned seed);
    // The notes of `semitones` above `rootHz` one after another, every `step` seconds.
    Sound& Arpeggio(double at, double step, double rootHz, const std::vector<int>& semitones, double gain, bool bells = true,
                    double noteSeconds = 0.5);

    // A short room (a few combs and all-passes) mixed in at `wet`.
    Sound& Room(double wet, double size = 1.0);
    // Scales to the given peak and fades the ends so that no sound starts or stops with a click.
    std::vector<std::int16_t> Finish(double peak) const;

    double Seconds() const;

private:
    void Add(std::size_t i, double v) {
        if (i < s_.size()) s_[i] += v;
    }
    std::vector<double> s_;
    unsigned noise_ = 0x1234567u;
};

double Note(int midi);  // Hz of a MIDI note number

}  // namespace synth
