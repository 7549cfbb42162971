#pragma once
#include <stdexcept>
#include <string>

// A shipped table or level file that cannot be used as it stands. The message
// names the file and the member, row or line at fault, so a player-facing
// "could not be loaded" can show the reason and a developer can find it.
class ContentError : public std::runtime_error {
public:
    // file: the resource path, e.g. "Data/Bubble" or "Data/level/Level_12".
    ContentError(std::string file, std::string detail)
        : std::runtime_error(file + ": " + detail), file_(std::move(file)), detail_(std::move(detail)) {}

    const std::string& File() const { return file_; }
    const std::string& Detail() const { return detail_; }

private:
    std::string file_;
    std::string detail_;
};
