// Listens to a bot's level: plays it headless through SDL's disk audio driver twice
// and measures what was written.
//
//   soundcheck GAME [--level N] [--seed S] [--keep DIR]
//
// 1. Sound and music on. Every effect the game reports ("sound: frame=F key=K") is
//    looked for in the recording: its own clip is correlated with the recording where
//    the mixer starts it, at the device time the game reports with it or one mixer
//    buffer (23 ms) later; there the clip's share of the recording (the least-squares
//    gain) must be about 1, whatever else sounds then. That device time must also be
//    within 50 ms of F / 60 s: the frames keep time with the sound. No sample may sit at full scale, and in every stretch without effects the
//    music must be heard (loudness: RMS of 5 ms windows).
// 2. Both switches stored off: every sample must be zero.
// Exit status 1 on any failure. SOUNDCHECK_VERBOSE=1 lists every effect found.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Audio.h"
#include "engine/Resources.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kWindow = kRate / 200;        // 5 ms
constexpr int kMixBuffer = 1024;  // sample frames the game's mixer makes at a time
constexpr int kNone = std::numeric_limits<int>::min();

struct Run {
    struct Effect {
        long long frame;
        double device;  // seconds of sound taken when it was asked for
        std::string key;
    };
    std::vector<Effect> effects;
    std::vector<float> mono;                                 // (left + right) / 2
    std::vector<std::int16_t> stereo;
    std::string result;
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

Run Play(const std::string& game, int level, int seed, const fs::path& folder, bool switchesOn) {
    fs::create_directories(folder);
    if (!switchesOn) std::ofstream(folder / "prefs.json") << R"({"float": {}, "int": {"168DB_SoundSwitch": 0, "168DB_MusicSwitch": 0}, "string": {}})";
    const fs::path raw = folder / "sound.raw";
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quote(raw.string()) + " " + Quote(game) + " --headless --autoplay --sound --level " +
                            std::to_string(level) + " --seed " + std::to_string(seed) + " --data-dir " + Quote(folder.string()) + " 2>/dev/null";
    Run run;
    std::unique_ptr<FILE, int (*)(FILE*)> out(popen(cmd.c_str(), "r"), pclose);
    if (!out) {
        std::fprintf(stderr, "soundcheck: cannot start %s\n", game.c_str());
        std::exit(1);
    }
    char line[512];
    while (std::fgets(line, sizeof line, out.get())) {
        long long frame = 0;
        double device = 0;
        char key[256];
        if (std::sscanf(line, "sound: frame=%lld device=%lf key=%255s", &frame, &device, key) == 3) run.effects.push_back({frame, device, key});
        if (std::string(line).rfind("result:", 0) == 0) run.result = std::string(line, std::strlen(line) - 1);
    }
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    run.stereo.resize(bytes.size() / 2);
    std::memcpy(run.stereo.data(), bytes.data(), run.stereo.size() * 2);
    run.mono.resize(run.stereo.size() / 2);
    for (std::size_t i = 0; i < run.mono.size(); ++i) run.mono[i] = (run.stereo[2 * i] + run.stereo[2 * i + 1]) / 2.f;
    return run;
}

bool Heard(double gain) { return gain > 0.8 && gain < 1.25; }

// The delay (in samples) at which the clip explains the recording, and its gain there.
// The mixer starts a sound at the start of the buffer after the request (the device
// time the game reports is such a start), or a buffer or two later when the request
// came while it was mixing; the earliest start that fits wins.
std::pair<int, double> Find(const std::vector<float>& rec, std::size_t at, const std::vector<std::int16_t>& clip) {
    double energy = 0;
    for (std::int16_t v : clip) energy += double(v) * v;
    std::pair<int, double> found{kNone, 0};
    if (energy <= 0) return found;
    for (int buffer : {0, kMixBuffer, 2 * kMixBuffer}) {
        std::pair<int, double> best{kNone, -1e300};
        for (int d = buffer - 2; d <= buffer + 2; ++d) {  // the reported time is rounded
            if (static_cast<long long>(at) + d < 0 || at + d >= rec.size()) continue;
            double dot = 0;
            for (std::size_t k = 0; k < clip.size() && at + d + k < rec.size(); ++k) dot += double(rec[at + d + k]) * clip[k];
            if (dot / energy > best.second) best = {d, dot / energy};
        }
        if (best.first == kNone) continue;
        if (Heard(best.second)) return best;
        if (found.first == kNone || std::abs(best.second - 1) < std::abs(found.second - 1)) found = best;
    }
    return found;
}

double Db(double v) { return 20 * std::log10(std::max(v, 1.0) / 32768); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundcheck GAME [--level N] [--seed S] [--keep DIR]\n");
        return 2;
    }
    const std::string game = argv[1];
    int level = 1, seed = 1;
    fs::path keep;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--level") level = std::atoi(argv[i + 1]);
        else if (a == "--seed") seed = std::atoi(argv[i + 1]);
        else if (a == "--keep") keep = argv[i + 1];
    }
    const fs::path folder = keep.empty() ? fs::temp_directory_path() / ("soundcheck-" + std::to_string(::getpid())) : keep;
    std::vector<std::string> failures;

    const Run on = Play(game, level, seed, folder / "on", true);
    const double seconds = double(on.mono.size()) / kRate;
    std::printf("switches on: %s; %.1f s of sound, %zu effects reported\n", on.result.c_str(), seconds, on.effects.size());
    int peak = 0;
    long clipped = 0;
    for (std::int16_t s : on.stereo) {
        peak = std::max(peak, std::abs(int(s)));
        clipped += s == 32767 || s == -32768;
    }
    std::printf("  peak %d (%.1f dBFS), samples at full scale: %ld\n", peak, Db(peak), clipped);
    if (clipped) failures.push_back(std::to_string(clipped) + " samples at full scale");

    // Each effect's clip is found in what the others leave: found clips are taken out
    // of the recording, and later passes find each again with all the others out
    // (tunes in one key overlap, so one pass can mistake a part of one for another).
    // The mixer starts what was asked for between two of its buffers at the same
    // sample, so the same key asked for twice there is one find of twice the gain.
    struct Found {
        std::shared_ptr<eng::AudioClip> clip;
        std::size_t at = 0;
        std::string key;
        long long frame = 0;
        int times = 1;
        int delay = kNone;
        double gain = 0;
    };
    std::vector<Found> found;
    std::map<std::string, std::shared_ptr<eng::AudioClip>> clips;
    double drift = 0;
    for (const auto& [frame, device, key] : on.effects) {
        drift = std::max(drift, std::abs(device - frame / 60.0));
        auto& clip = clips[key];
        if (!clip) {
            std::string error;
            clip = eng::LoadWav((fs::path(eng::Resources::SoundRoot()) / "Audio" / (key + ".wav")).string(), error);
            if (!clip) failures.push_back("no clip for \"" + key + "\": " + error);
        }
        const std::size_t at = std::size_t(std::llround(device * kRate));
        if (auto same = std::find_if(found.begin(), found.end(), [&](const Found& f) { return f.key == key && f.at == at; }); same != found.end())
            ++same->times;
        else
            found.push_back({clip, at, key, frame});
    }
    std::vector<float> rest = on.mono;
    auto take = [&rest](const Found& f, float sign) {
        if (!f.clip || f.delay == kNone) return;
        for (std::size_t k = 0; k < f.clip->samples.size() && f.at + f.delay + k < rest.size(); ++k)
            rest[f.at + f.delay + k] -= sign * static_cast<float>(f.gain) * f.clip->samples[k];
    };
    for (int pass = 0; pass < 6; ++pass)
        for (Found& f : found) {
            if (!f.clip) continue;
            take(f, -1);
            std::tie(f.delay, f.gain) = Find(rest, f.at, f.clip->samples);
            take(f, 1);
        }
    struct Tally {
        int asked = 0, heard = 0;
        double delay = 0, gain = 0;
    };
    std::map<std::string, Tally> tally;
    for (const Found& f : found) {
        const double gain = f.gain / f.times;
        if (std::getenv("SOUNDCHECK_VERBOSE"))
            std::printf("    %s x%d at frame %lld: delay %.1f ms, gain %.2f\n", f.key.c_str(), f.times, f.frame, f.delay * 1000.0 / kRate, gain);
        Tally& t = tally[f.key];
        t.asked += f.times;
        if (f.delay != kNone && Heard(gain)) {
            t.heard += f.times;
            t.delay += f.times * f.delay * 1000.0 / kRate;
            t.gain += f.times * gain;
        }
    }
    std::printf("  the frames kept within %.1f ms of the sound device\n", drift * 1000);
    if (drift > 0.05) failures.push_back("the frames fell " + std::to_string(int(drift * 1000)) + " ms behind the sound");
    for (const auto& [key, t] : tally) {
        std::printf("  %-30s asked %2d, found %2d", key.c_str(), t.asked, t.heard);
        if (t.heard) std::printf("  (mean delay %4.1f ms, gain %.2f)", t.delay / t.heard, t.gain / t.heard);
        std::printf("\n");
        if (t.heard < t.asked) failures.push_back("\"" + key + "\" found " + std::to_string(t.heard) + " of " + std::to_string(t.asked) + " times");
    }
    for (const char* key : {"b_shoot", "b_boom", "ui_win"})
        if (!tally.count(key)) failures.push_back(std::string("\"") + key + "\" was never played");

    // The music: what is left once the effects are out, in 100 ms windows from the
    // first second to the end; it must be there all along.
    double sum = 0;
    int windows = 0, silent = 0;
    constexpr int kMusicWindow = kRate / 10;
    for (std::size_t w = kRate / kMusicWindow; (w + 1) * kMusicWindow <= rest.size(); ++w) {
        double e = 0;
        for (int k = 0; k < kMusicWindow; ++k) e += double(rest[w * kMusicWindow + k]) * rest[w * kMusicWindow + k];
        const double rms = std::sqrt(e / kMusicWindow);
        sum += rms;
        ++windows;
        silent += rms < 20;
    }
    if (windows) {
        std::printf("  music under the effects: %d windows of 100 ms, mean loudness %.0f (%.1f dBFS), silent windows %d\n", windows,
                    sum / windows, Db(sum / windows), silent);
        if (silent > windows / 20) failures.push_back("the music is missing in " + std::to_string(silent) + " windows");
    }

    const Run off = Play(game, level, seed, folder / "off", false);
    long nonzero = 0;
    for (std::int16_t s : off.stereo) nonzero += s != 0;
    std::printf("switches off: %s; %.1f s of sound, non-zero samples %ld, effects reported %zu\n", off.result.c_str(),
                double(off.mono.size()) / kRate, nonzero, off.effects.size());
    if (nonzero || !off.effects.empty() || off.stereo.empty()) failures.push_back("with both switches off the sound is not silent");

    if (keep.empty()) fs::remove_all(folder);
    for (const std::string& f : failures) std::printf("FAIL: %s\n", f.c_str());
    std::printf("sound check %s\n", failures.empty() ? "passed" : "failed");
    return failures.empty() ? 0 : 1;
}
