// Writes every level file of the game, REPORT.md and curve.png, from a seed and
// a difficulty curve. The same input gives byte-identical files.
//
//   levelgen [--seed N] [--curve FILE] [--tuning FILE] [--with F,F,...] [--all-kinds]
//            [--out DIR] [--only N,N,...] [--check]
//            [--tune [--tune-levels N,A-B,...] [--runs N] [--frames N] [--jobs N]]
//            [--tune-dare [--dare-runs N]]
//
// --curve     "level difficulty" lines (and "wave A"), replacing the built-in curve
// --tuning    per-level shots and thresholds from the bot (default: DIR/tuning.csv when present)
// --with      also emit these planned features (names as in REPORT.md), --all-kinds every one:
//             a preview of levels the game cannot play yet
// --out       the level folder (default: the assets' Data/level)
// --only      just these levels, without the report
// --check     write nothing; list the files that differ from a fresh run and exit 1 if any do
// --tune      first let the bot play the levels headless (the game is built into this tool: use a
//             Release build) and write their shots and thresholds into DIR/tuning.csv, merged with
//             what it held
// --tune-levels  the levels to tune (default: all); --runs seeds per level (8, at most 32);
//             --frames the frame cap of a run, reaching it loses (20000); --jobs workers (all cores)
// --tune-dare the fourteen challenge levels as one set: one budget of moves for every run of four,
//             on which the bot wins about a third of --dare-runs whole runs (60); into DIR/tuning.csv
//             and DIR/dare.csv (after --tune when both are given)
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "levelgen/LevelGen.h"
#include "levelgen/Tuner.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kReport = "REPORT.md";
constexpr const char* kPlot = "curve.png";
constexpr const char* kTuning = "tuning.csv";
constexpr const char* kDare = "dare.csv";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// "N" and "A-B" items, comma-separated.
std::vector<int> Numbers(const std::string& s) {
    std::vector<int> out;
    for (const std::string& part : Split(s)) {
        const std::size_t dash = part.find('-');
        const int first = std::stoi(part.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
        for (int n = first; n <= last; ++n) out.push_back(n);
    }
    return out;
}

int Usage() {
    std::cerr << "usage: levelgen [--seed N] [--curve FILE] [--tuning FILE] [--with F,F] [--all-kinds] [--out DIR] "
                 "[--only N,N] [--check]\n"
                 "                [--tune [--tune-levels N,A-B] [--runs N] [--frames N] [--jobs N]]\n"
                 "                [--tune-dare [--dare-runs N]]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace levelgen;
    Options options;
    fs::path out = fs::path(eng::Resources::AssetRoot()) / "Data" / "level";
    std::optional<fs::path> tuningFile;
    std::vector<int> only;
    bool check = false;
    bool tune = false;
    bool tuneDare = false;
    int dareRuns = 60;
    TuneSetup setup;
    setup.workers = std::max(1u, std::thread::hardware_concurrency());
    try {
        for (int k = 1; k < argc; ++k) {
            const std::string a = argv[k];
            auto value = [&]() -> std::string {
                if (k + 1 >= argc) throw std::invalid_argument(a + " needs a value");
                return argv[++k];
            };
            if (a == "--seed") options.seed = std::stoull(value());
            else if (a == "--curve") options.curve = Curve::Parse(ReadFile(value()));
            else if (a == "--tuning") tuningFile = value();
            else if (a == "--all-kinds") options.capabilities = AllCapabilities();
            else if (a == "--with") {
                for (const std::string& f : Split(value())) {
                    if (!FindFeature(f)) throw std::invalid_argument("unknown feature " + f);
                    options.capabilities.insert(f);
                }
            } else if (a == "--out") out = value();
            else if (a == "--only") {
                for (const std::string& n : Split(value())) only.push_back(std::stoi(n));
            } else if (a == "--check") check = true;
            else if (a == "--tune") tune = true;
            else if (a == "--tune-dare") tuneDare = true;
            else if (a == "--dare-runs") dareRuns = std::stoi(value());
            else if (a == "--tune-levels") setup.levels = Numbers(value());
            else if (a == "--runs") setup.runs = std::stoi(value());
            else if (a == "--frames") setup.frames = std::stoll(value());
            else if (a == "--jobs") setup.workers = static_cast<unsigned>(std::stoi(value()));
            else return Usage();
        }
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return Usage();
    }

    const auto start = std::chrono::steady_clock::now();
    try {
        if (!tuningFile && fs::exists(out / kTuning)) tuningFile = out / kTuning;
        TuningTable tuning = tuningFile ? ParseTuning(ReadFile(*tuningFile)) : TuningTable{};
        DareStats dare = fs::exists(out / kDare) ? ParseDareStats(ReadFile(out / kDare)) : DareStats{};
        if ((tune || tuneDare) && check) throw std::invalid_argument("--tune and --tune-dare write the tuning; they cannot --check");
        setup.assets = eng::Resources::AssetRoot();
        if (tune) {
            if (setup.levels.empty()) setup.levels = AllLevelNumbers();
            for (const auto& [n, t] : TuneLevels(options, setup)) tuning[n] = t;
            fs::create_directories(out);
            std::ofstream(out / kTuning, std::ios::binary) << TuningText(tuning);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cout << "tuned " << setup.levels.size() << " levels in " << seconds << " s\n";
        }
        if (tuneDare) {
            dare = TuneDare(options, setup, dareRuns, tuning);
            fs::create_directories(out);
            std::ofstream(out / kTuning, std::ios::binary) << TuningText(tuning);
            std::ofstream(out / kDare, std::ios::binary) << DareStatsText(dare);
            std::cout << "dare budget " << dare.budget << ": the bot won " << dare.won << " of " << dare.runs << " runs\n";
        }
        const std::vector<int> numbers = only.empty() ? AllLevelNumbers() : only;

        std::vector<std::pair<fs::path, std::string>> files;
        std::vector<Level> levels;
        for (int n : numbers) {
            const auto t = tuning.find(n);
            levels.push_back(Generate(options, n, t == tuning.end() ? Tuning{} : t->second));
            files.emplace_back(out / (LevelManager::LevelFileName(n) + ".txt"), LevelText(levels.back()));
        }
        if (only.empty()) {
            files.emplace_back(out / kReport, ReportText(options, levels, kPlot, dare));
            const std::vector<std::uint8_t> png = CurvePlot(levels);
            files.emplace_back(out / kPlot, std::string(png.begin(), png.end()));
        }

        std::size_t bytes = 0, differing = 0;
        fs::create_directories(out);
        for (const auto& [path, text] : files) {
            bytes += text.size();
            if (check) {
                if (!fs::exists(path) || ReadFile(path) != text) {
                    std::cout << "differs: " << path.string() << "\n";
                    ++differing;
                }
                continue;
            }
            std::ofstream(path, std::ios::binary) << text;
        }
        if (only.empty()) {
            // Level files the game would not ask for are left over from an older run.
            for (const fs::directory_entry& e : fs::directory_iterator(out)) {
                const std::string name = e.path().filename().string();
                if (!name.starts_with("Level_")) continue;
                const bool known = std::any_of(files.begin(), files.end(), [&e](const auto& f) { return f.first == e.path(); });
                if (known) continue;
                std::cout << "not written by this run: " << e.path().string() << "\n";
                ++differing;
            }
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << (check ? "checked " : "wrote ") << files.size() << " files, " << bytes / 1024 << " KiB, in " << seconds
                  << " s" << (check ? ", " + std::to_string(differing) + " differ" : "") << "\n";
        return check && differing > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
}
