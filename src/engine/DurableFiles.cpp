/*
 * Gives callers one process-wide file-durability object, falling back to standard-library
 * behaviour until a platform installs its own.
 */
#include "DurableFiles.h"

#include <random>

namespace eng {

namespace {
DurableFiles*& Installed() {
    static DurableFiles* files = nullptr;
    return files;
}
}  // namespace

bool DurableFiles::SyncFile(std::FILE* f) { return std::fflush(f) == 0; }
bool DurableFiles::SyncDirectory(const std::string&) { return true; }
std::optional<std::string> DurableFiles::LockFolder(const std::string&) { return std::nullopt; }

std::string DurableFiles::ProcessTag() {
    // Drawn once and kept, so repeated calls in one process return the same tag.
    static const std::string tag = [] {
        std::random_device device;
        return std::to_string(device());
    }();
    return tag;
}

void DurableFiles::Install(DurableFiles* files) { Installed() = files; }

DurableFiles& DurableFiles::Get() {
    static DurableFiles fallback;
    DurableFiles* files = Installed();
    return files ? *files : fallback;
}

}  // namespace eng
