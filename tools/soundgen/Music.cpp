#include "Music.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace soundgen {

namespace {

constexpr int kTicks = 480;  // per quarter note
constexpr int kBar = 4 * kTicks;
constexpr int kBars = 16;
constexpr int kDrums = 9;  // the General MIDI percussion channel

struct Event {
    int tick;
    int order;  // at one tick: note-offs before controls before note-ons
    std::vector<std::uint8_t> bytes;
};

class Song {
public:
    void Program(int channel, int program, int volume, int pan, int reverb) {
        Add(0, 1, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(program)});
        Control(channel, 7, volume);
        Control(channel, 10, pan);
        Control(channel, 91, reverb);
    }
    void Control(int channel, int number, int value) {
        Add(0, 1, {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(value)});
    }
    void Note(int channel, int tick, int length, int key, int velocity) {
        key = std::clamp(key, 0, 127);
        velocity = std::clamp(velocity, 1, 127);
        // Nothing sounds past the loop point, so the join is silent of stray notes.
        const int end = std::min(tick + length, kBars * kBar) - 1;
        if (end <= tick) return;
        Add(tick, 2, {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(velocity)});
        Add(end, 0, {static_cast<std::uint8_t>(0x80 | channel), static_cast<std::uint8_t>(key), 0});
    }

    std::string Write(int bpm) const {
        std::vector<Event> events = events_;
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
        std::string body;
        const int tempo = 60000000 / bpm;
        body += std::string("\x00\xFF\x51\x03", 4);
        body += static_cast<char>(tempo >> 16 & 0xff);
        body += static_cast<char>(tempo >> 8 & 0xff);
        body += static_cast<char>(tempo & 0xff);
        int at = 0;
        for (const Event& e : events) {
            Delta(body, e.tick - at);
            at = e.tick;
            body.append(e.bytes.begin(), e.bytes.end());
        }
        Delta(body, kBars * kBar - at);  // the end sits on the bar line: the loop keeps the beat
        body += std::string("\xFF\x2F\x00", 3);
        std::string file = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01", 12);
        file += static_cast<char>(kTicks >> 8);
        file += static_cast<char>(kTicks & 0xff);
        file += "MTrk";
        for (int shift : {24, 16, 8, 0}) file += static_cast<char>(body.size() >> shift & 0xff);
        return file + body;
    }

private:
    void Add(int tick, int order, std::vector<std::uint8_t> bytes) { events_.push_back({tick, order, std::move(bytes)}); }
    static void Delta(std::string& out, int ticks) {
        std::uint32_t v = static_cast<std::uint32_t>(ticks);
        std::uint8_t buf[5];
        int n = 0;
        buf[n++] = v & 0x7f;
        while (v >>= 7) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
        while (n) out += static_cast<char>(buf[--n]);
    }
    std::vector<Event> events_;
};

// A small seeded stream, so every build writes the same tunes.
class Dice {
public:
    explicit Dice(unsigned seed) : s_(seed * 2654435761u + 1) {}
    int Below(int n) {
        s_ = s_ * 1103515245u + 12345u;
        return static_cast<int>((s_ >> 16) % static_cast<unsigned>(n));
    }

private:
    unsigned s_;
};

enum class Beat { Calm, Lively, Driving };

struct Style {
    const char* name;
    int bpm;
    int root;                 // MIDI note of the key's tonic
    std::vector<int> scale;   // semitones of the mode
    std::vector<int> chords;  // one scale degree (0-based) a bar, kBars of them
    int melody, pad, bass;    // General MIDI programs
    int counter;              // a second voice doubling the melody an octave down, or -1
    Beat beat;
    unsigned seed;
};

int Degree(const Style& st, int degree) {
    const int n = static_cast<int>(st.scale.size());
    const int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    return st.root + 12 * octave + st.scale[static_cast<std::size_t>(degree - octave * n)];
}

// Rhythms of one bar for the tune: start times and lengths in eighths.
const std::vector<std::vector<std::pair<int, int>>>& Rhythms(Beat beat) {
    static const std::vector<std::vector<std::pair<int, int>>> calm{
        {{0, 3}, {3, 1}, {4, 4}}, {{0, 2}, {2, 2}, {4, 2}, {6, 2}}, {{0, 4}, {4, 2}, {6, 2}}, {{0, 6}, {6, 2}}, {{1, 1}, {2, 2}, {4, 4}}};
    static const std::vector<std::vector<std::pair<int, int>>> lively{
        {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}}, {{0, 2}, {2, 1}, {3, 1}, {4, 3}, {7, 1}}, {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {6, 2}},
        {{0, 3}, {3, 3}, {6, 2}}, {{0, 2}, {2, 2}, {4, 4}}};
    return beat == Beat::Calm ? calm : lively;
}

// The tune: chord tones on the strong beats, steps between them; bars 9 to 12
// restate bars 1 to 4, and the last bar leads back to the first.
void Melody(Song& song, const Style& st, int channel) {
    Dice dice(st.seed);
    const auto& rhythms = Rhythms(st.beat);
    const int eighth = kTicks / 2;
    int degree = 7;  // scale degree of the last note, the tonic an octave up
    std::vector<std::vector<int>> notes(kBars);
    std::vector<int> rhythm(kBars);
    for (int bar = 0; bar < kBars; ++bar) {
        if (bar >= 8 && bar < 12) {
            notes[bar] = notes[bar - 8];
            rhythm[bar] = rhythm[bar - 8];
        } else {
            rhythm[bar] = bar == kBars - 1 ? 3 : dice.Below(static_cast<int>(rhythms.size()));
            const int chord = st.chords[static_cast<std::size_t>(bar)];
            for (const auto& [start, len] : rhythms[rhythm[bar]]) {
                int target;
                if (start % 4 == 0) {  // on the beat: the chord tone nearest the last note
                    int best = chord + 7;
                    for (int tone : {chord, chord + 2, chord + 4, chord + 7, chord + 9, chord + 11})
                        if (std::abs(tone - degree) < std::abs(best - degree)) best = tone;
                    target = best;
                } else {
                    target = degree + (dice.Below(3) - 1) * (1 + dice.Below(2));
                }
                if (bar == kBars - 1 && start >= 6) target = 8;  // the second, stepping down into the tonic
                target = std::clamp(target, 4, 13);
                degree = target;
                notes[bar].push_back(target);
            }
        }
        const auto& beats = rhythms[rhythm[bar]];
        for (std::size_t k = 0; k < notes[bar].size(); ++k) {
            const auto [start, len] = beats[k];
            song.Note(channel, bar * kBar + start * eighth, len * eighth, Degree(st, notes[bar][k]), 88 - (start % 2) * 14);
        }
        degree = notes[bar].back();
    }
}

void Harmony(Song& song, const Style& st, int channel) {
    int last = st.root;
    for (int bar = 0; bar < kBars; ++bar) {
        const int d = st.chords[static_cast<std::size_t>(bar)];
        std::vector<int> keys{Degree(st, d), Degree(st, d + 2), Degree(st, d + 4)};
        // The voicing nearest the last one, so the chords glide instead of jumping.
        for (int& k : keys)
            while (k < last - 6) k += 12;
        for (int& k : keys)
            while (k > last + 6) k -= 12;
        std::sort(keys.begin(), keys.end());
        last = keys[1];
        for (int k : keys) {
            if (st.beat == Beat::Calm) {
                song.Note(channel, bar * kBar, kBar, k, 46);
            } else {
                for (int beat = 0; beat < 4; ++beat)
                    song.Note(channel, bar * kBar + beat * kTicks + (beat % 2 ? kTicks / 2 : 0), kTicks / 2, k, beat % 2 ? 44 : 52);
            }
        }
    }
}

void Bass(Song& song, const Style& st, int channel) {
    for (int bar = 0; bar < kBars; ++bar) {
        const int d = st.chords[static_cast<std::size_t>(bar)];
        const int root = Degree(st, d) - 24, fifth = Degree(st, d + 4) - 24;
        const int t = bar * kBar;
        switch (st.beat) {
            case Beat::Calm:
                song.Note(channel, t, kTicks * 2, root, 80);
                song.Note(channel, t + 2 * kTicks, kTicks * 2, fifth, 70);
                break;
            case Beat::Lively:
                for (int e = 0; e < 8; e += 2) song.Note(channel, t + e * kTicks / 2, kTicks / 2, e == 4 ? fifth : root, e % 4 ? 70 : 88);
                song.Note(channel, t + 7 * kTicks / 2, kTicks / 2, fifth, 66);
                break;
            case Beat::Driving:
                for (int e = 0; e < 8; ++e) song.Note(channel, t + e * kTicks / 2, kTicks / 2 - 20, e % 4 == 3 ? fifth : root + (e % 2 ? 12 : 0), e % 2 ? 68 : 90);
                break;
        }
    }
}

void Drums(Song& song, const Style& st) {
    constexpr int kick = 36, stick = 37, snare = 38, clap = 39, hat = 42, openHat = 46, shaker = 70, crash = 49;
    for (int bar = 0; bar < kBars; ++bar) {
        const int t = bar * kBar;
        switch (st.beat) {
            case Beat::Calm:
                song.Note(kDrums, t, kTicks, kick, 58);
                song.Note(kDrums, t + 2 * kTicks + kTicks / 2, kTicks, kick, 42);
                song.Note(kDrums, t + 3 * kTicks, kTicks, stick, 46);
                for (int e = 0; e < 8; ++e) song.Note(kDrums, t + e * kTicks / 2, kTicks / 2, shaker, e % 2 ? 34 : 48);
                break;
            case Beat::Lively:
                song.Note(kDrums, t, kTicks, kick, 84);
                song.Note(kDrums, t + 2 * kTicks, kTicks, kick, 76);
                song.Note(kDrums, t + kTicks, kTicks, snare, 60);
                song.Note(kDrums, t + 3 * kTicks, kTicks, snare, 64);
                for (int e = 0; e < 8; ++e) song.Note(kDrums, t + e * kTicks / 2, kTicks / 2, e == 7 && bar % 4 == 3 ? openHat : hat, e % 2 ? 40 : 56);
                break;
            case Beat::Driving:
                for (int b = 0; b < 4; ++b) song.Note(kDrums, t + b * kTicks, kTicks, kick, 88);
                song.Note(kDrums, t + kTicks, kTicks, clap, 66);
                song.Note(kDrums, t + 3 * kTicks, kTicks, clap, 70);
                for (int s = 0; s < 16; ++s) song.Note(kDrums, t + s * kTicks / 4, kTicks / 4, hat, s % 4 == 2 ? 62 : 38);
                break;
        }
        if (bar == 0 && st.beat != Beat::Calm) song.Note(kDrums, t, kBar, crash, 50);
    }
}

Track Compose(const Style& st) {
    Song song;
    song.Program(0, st.melody, 120, 70, 50);
    song.Program(1, st.pad, 88, 50, 70);
    song.Program(2, st.bass, 118, 64, 20);
    song.Control(kDrums, 7, 100);
    song.Control(kDrums, 91, 30);
    Melody(song, st, 0);
    if (st.counter >= 0) {
        song.Program(3, st.counter, 76, 40, 60);
        // The same tune an octave down, quieter, on its own channel.
        Melody(song, Style{st.name, st.bpm, st.root - 12, st.scale, st.chords, st.counter, st.pad, st.bass, -1, st.beat, st.seed}, 3);
    }
    Harmony(song, st, 1);
    Bass(song, st, 2);
    Drums(song, st);
    return {st.name, song.Write(st.bpm), kBars * 4 * 60.0 / st.bpm};
}

}  // namespace

std::vector<Track> AllTracks() {
    const std::vector<int> major{0, 2, 4, 5, 7, 9, 11};
    const std::vector<int> dorian{0, 2, 3, 5, 7, 9, 10};
    // I vi IV V, I iii IV V, I vi ii V, IV V iii vi ... ending on V to lead back to I.
    const std::vector<int> song{0, 5, 3, 4, 0, 2, 3, 4, 0, 5, 3, 4, 3, 4, 1, 4};
    const std::vector<int> drive{0, 0, 3, 4, 0, 5, 3, 4, 0, 0, 3, 4, 5, 3, 1, 4};
    const std::vector<int> minor{0, 6, 3, 4, 0, 6, 2, 4, 0, 6, 3, 4, 5, 6, 3, 4};
    // Programs (0-based): 11 vibraphone, 12 marimba, 13 xylophone, 32 acoustic bass, 33 finger
    // bass, 45 pizzicato strings, 46 harp, 48 strings, 49 slow strings, 73 flute, 89 warm pad.
    return {
        Compose({"bg_map", 88, 65, major, song, 11, 89, 32, 46, Beat::Calm, 3}),
        Compose({"bg_level", 112, 67, major, song, 12, 48, 33, 73, Beat::Lively, 5}),
        Compose({"bg_combo", 128, 69, major, drive, 13, 48, 33, 12, Beat::Driving, 8}),
        Compose({"bg_dare", 116, 62, dorian, minor, 45, 49, 32, 12, Beat::Lively, 13}),
        Compose({"bg_dare_combo", 132, 64, dorian, minor, 12, 49, 33, 13, Beat::Driving, 21}),
    };
}

}  // namespace soundgen
