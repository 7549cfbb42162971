// Saves without pause into a data folder, the way the game's store saves, so
// the scripts of bench/ can kill it mid-write or start two on one folder.
//   savestress DIR            write until killed; prints "saved N" after each save
//   savestress --check DIR    exit 0 when DIR's file opens cleanly and is whole
#include <cstdio>
#include <string>

#include "engine/PlayerPrefs.h"
#include "platform/posix/PosixFiles.h"

namespace {

// Each save holds a counter, its check value and a block of text, so a torn or
// mixed file cannot pass for a whole one.
std::string Check(long long n) { return std::to_string(n * 7919 + 13); }
std::string Filler(long long n) { return std::string(2000 + n % 3000, static_cast<char>('a' + n % 26)); }

int Write(const std::string& dir) {
    if (auto warning = eng::PlayerPrefs::Open(dir + "/prefs.json")) {
        std::printf("refused: %s\n", warning->c_str());
        return 3;
    }
    for (long long n = eng::PlayerPrefs::GetLong("n") + 1;; ++n) {
        eng::PlayerPrefs::SetLong("n", n);
        eng::PlayerPrefs::SetString("check", Check(n));
        eng::PlayerPrefs::SetString("filler", Filler(n));
        if (!eng::PlayerPrefs::Save()) return 1;
        std::printf("saved %lld\n", n);
        std::fflush(stdout);
    }
}

int CheckFolder(const std::string& dir) {
    if (auto warning = eng::PlayerPrefs::Open(dir + "/prefs.json")) {
        std::printf("damaged: %s\n", warning->c_str());
        return 1;
    }
    const long long n = eng::PlayerPrefs::GetLong("n");
    if (n != 0 && (eng::PlayerPrefs::GetString("check") != Check(n) || eng::PlayerPrefs::GetString("filler") != Filler(n))) {
        std::printf("mixed: save %lld does not hold its own values\n", n);
        return 1;
    }
    std::printf("whole at save %lld\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    eng::DurableFiles::Install(&plat::PosixFiles::Instance());
    if (argc == 2) return Write(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--check") return CheckFolder(argv[2]);
    std::fprintf(stderr, "usage: savestress DIR | savestress --check DIR\n");
    return 2;
}
