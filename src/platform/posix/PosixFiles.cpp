#include "PosixFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

namespace {
constexpr const char* kLockName = "/.lock";
}

PosixFiles::~PosixFiles() {
    for (auto& [dir, fd] : locks_) close(fd);
}

bool PosixFiles::SyncFile(std::FILE* f) { return std::fflush(f) == 0 && fsync(fileno(f)) == 0; }

bool PosixFiles::SyncDirectory(const std::string& dir) {
    const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

std::optional<std::string> PosixFiles::LockFolder(const std::string& dir) {
    if (locks_.count(dir)) return std::nullopt;
    const std::string path = (dir.empty() ? std::string(".") : dir) + kLockName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder nobody can write in needs no lock: every save there fails, and is told.
    if (fd < 0) return std::nullopt;
    // The kernel drops a flock with the process, so a killed game never leaves the folder taken.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return "another copy of the game is using " + (dir.empty() ? std::string(".") : dir);
        return "cannot lock " + path + ": " + std::strerror(err);
    }
    locks_[dir] = fd;
    return std::nullopt;
}

std::string PosixFiles::ProcessTag() { return std::to_string(getpid()); }

PosixFiles& PosixFiles::Instance() {
    static PosixFiles files;
    return files;
}

}  // namespace plat
