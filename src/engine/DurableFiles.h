#pragma once
#include <cstdio>
#include <optional>
#include <string>

namespace eng {

// What the preference store needs from the file system beyond the standard
// library: pushing bytes to the device, making a rename in a folder durable,
// and one writer per folder. The platform installs its own; the default only
// flushes the C library's buffers and locks nothing.
class DurableFiles {
public:
    virtual ~DurableFiles() = default;
    // The file's bytes reach the device.
    virtual bool SyncFile(std::FILE* f);
    // A rename inside `dir` survives a power loss.
    virtual bool SyncDirectory(const std::string& dir);
    // Takes `dir` for this process until it exits; the reason when another process holds it.
    virtual std::optional<std::string> LockFolder(const std::string& dir);
    // A name part no other running process uses (for temporary files).
    virtual std::string ProcessTag();

    static void Install(DurableFiles* files);  // nullptr: the default again
    static DurableFiles& Get();
};

}  // namespace eng
