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
    bool notch = false;  // lay the screens out for a display with a notch at the top
    std::string dataDir;
    std::string cacheDir;  // the painted art kept between starts; empty: painted at every start
    std::string screenshot;
    std::string renderer = "auto";  // in a window: "tiles" (our own), "sdl" (SDL's, the GPU) or chosen by the machine
    // set-offs: at frame `frame`, the bubble in (row, col) goes as a match takes it,
    // after the power marks named by `marks` (f fire, w wood, l lightning, i ice) are put on it
    struct SetOff {
        long long frame = 0;
        int row = 0, col = 0;
        std::string marks;
    };
    std::vector<SetOff> setOffs;
    bool help = false;

    // Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // $XDG_DATA_HOME/bubblegrove, else $HOME/.local/share/bubblegrove, else ./bubblegrove-data.
    static std::string DefaultDataDir();
    // $XDG_CACHE_HOME/bubblegrove, else $HOME/.cache/bubblegrove, else the data folder's "cache".
    static std::string DefaultCacheDir(const std::string& dataDir);
};
