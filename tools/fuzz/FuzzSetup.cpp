/*
 * Builds a per-process folder under the system temp directory that mirrors the shipped assets
 * through symlinks, except that Data/level is a real folder, empty at first, where inputs are
 * written. The first ScratchAssets call does the setup and later calls return the stored path.
 * WriteLevel goes through it too, so the engine's asset root already points at the scratch copy
 * when a level is written.
 */
#include "FuzzSetup.h"

#include <fstream>
#include <string>
#include <unistd.h>

#include "data/DataManager.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

fs::path MakeScratch() {
    const fs::path dir = fs::temp_directory_path() / ("bg-fuzz-" + std::to_string(getpid()));
    // A leftover folder from an earlier process with the same pid must go first, since
    // create_symlink fails on a name that already exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "assets" / "Data" / "level");
    return dir;
}

const fs::path& Scratch() {
    static const fs::path dir = MakeScratch();
    return dir;
}

// Removes the scratch folder when the process ends normally.
struct Cleanup {
    ~Cleanup() {
        std::error_code ec;
        fs::remove_all(Scratch(), ec);
    }
};

}  // namespace

const fs::path& ScratchAssets() {
    static const fs::path root = [] {
        static Cleanup cleanup;
        const fs::path root = Scratch() / "assets";
        // Read before SetAssetRoot below changes it; afterwards this would list the scratch folder
        // itself.
        const fs::path shipped = eng::Resources::AssetRoot();
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Data") fs::create_symlink(fs::absolute(e.path()), root / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "Data"))
            if (e.path().filename() != "level") fs::create_symlink(fs::absolute(e.path()), root / "Data" / e.path().filename());
        // A fault the harness provokes is logged by the game; thousands of lines a second help no one.
        eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
        eng::PlayerPrefs::OpenInMemory();
        DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
        eng::Resources::SetAssetRoot(root.string());
        return root;
    }();
    return root;
}

void WriteLevel(int number, std::string_view text) {
    const fs::path file = ScratchAssets() / "Data" / "level" / (LevelManager::LevelFileName(number) + ".txt");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        static Cleanup cleanup;
        fs::create_directories(Scratch() / "files");
        return Scratch() / "files";
    }();
    return dir;
}

}  // namespace fuzz
