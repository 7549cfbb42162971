#pragma once
#include <map>

#include "engine/DurableFiles.h"

namespace plat {

// fsync for files and folders, and a lock file held with flock for the life of the
// process. A folder where the lock file cannot be made is not locked: nothing can be
// saved there anyway, and the store tells the player when a save fails.
class PosixFiles : public eng::DurableFiles {
public:
    ~PosixFiles() override;
    bool SyncFile(std::FILE* f) override;
    bool SyncDirectory(const std::string& dir) override;
    std::optional<std::string> LockFolder(const std::string& dir) override;
    std::string ProcessTag() override;

    // The one instance main installs.
    static PosixFiles& Instance();

private:
    std::map<std::string, int> locks_;  // folder -> descriptor of its lock file
};

}  // namespace plat
