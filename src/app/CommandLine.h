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
    bool dare = false;  // start a dare run straight away (its levels drawn from the seed)
    int levels = 0;  // an autoplay run from the map stops after this many level results (0: never)
    std::string record;  // write the run's replay here at the end
    std::string replay;  // play this replay back instead of taking input
    bool colourSymbols = false;
    bool notch = false;  // lay the screens out for a display with a notch at the top
    bool sandboxPurchases = false;  // real-money products are granted after a test confirmation
    bool noVideo = false;           // the house adverts never have a video ready
    int daysAhead = 0;              // the game's clock runs this many days ahead of the system's
    bool sound = false;  // headless: play sound, keep the frames in time with it, print each effect
    std::string dataDir;  // empty: the platform's folder for the player's data
    bool dataDirGiven = false;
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

    // The words that decide what a run plays (not where it keeps its data or how it is shown),
    // as a replay keeps them.
    std::vector<std::string> GameOptions() const;

    // Parses argv; on a bad argument returns nothing and sets `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // $XDG_CACHE_HOME/bubblegrove, else $HOME/.cache/bubblegrove, else the data folder's "cache".
    static std::string DefaultCacheDir(const std::string& dataDir);
};
