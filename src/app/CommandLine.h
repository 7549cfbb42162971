#pragma once
#include <optional>
#include <string>
#include <vector>

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    int level = 0;  // 0: the normal start-up flow
    std::optional<unsigned> seed;
    long long frames = 0;  // 0: run until the window closes (or the level ends headless)
    bool autoplay = false;
    bool colourSymbols = false;
    std::string dataDir;
    std::string screenshot;
    bool help = false;

    // Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // $XDG_DATA_HOME/bubblegrove, else $HOME/.local/share/bubblegrove, else ./bubblegrove-data.
    static std::string DefaultDataDir();
};
